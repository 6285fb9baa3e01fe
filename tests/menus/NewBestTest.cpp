// The game-over screen celebrates a game that beat the best score, and only such a game.
#include <gtest/gtest.h>

#include "MenuTestApp.h"
#include "engine/GameObject.h"
#include "engine/ObjectFind.h"
#include "game/control/GameControl.h"
#include "screens/GameOverMenu.h"

namespace fm {
namespace {

TEST(NewBest, ShowsOnlyWhenTheScoreBeatsTheBest) {
    test::MenuTestApp game;
    GameData::Instance()->isGuide = true;
    GameData::Instance()->maxScore = 50;
    GameObject* tip = FindDescendant(game.Menu<GameOverMenu>()->gameObject(), "NewBestTip");
    ASSERT_NE(tip, nullptr);
    struct Case {
        int score;
        bool celebrated;
    };
    // The cases share one game, so order matters: 80 beats the starting 50 and becomes the best,
    // the second 80 only equals it, 30 falls short, and 81 wins by a single point.
    for (Case c : {Case{80, true}, Case{80, false}, Case{30, false}, Case{81, true}}) {
        GameControl* control = GameControl::Instance();
        control->GameInit();
        control->GameStart();
        control->GetScore(c.score, 1);
        control->GameWillOver(1);
        game.Frames(2);
        // Checked before the hide below, since ActiveInHierarchy also needs every parent of the
        // tip to be active.
        EXPECT_EQ(tip->ActiveInHierarchy(), c.celebrated) << c.score;
        game.Menu<GameOverMenu>()->_Hide(false);
        control->GameOver();
    }
    // The 30 in between did not lower the best.
    EXPECT_EQ(GameData::Instance()->maxScore, 81);
}

}  // namespace
}  // namespace fm
