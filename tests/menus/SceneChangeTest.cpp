// A single-scene load replaces the loaded scene's objects, and only those: the controllers, the menus and
// the player data live for the whole run, and nothing left alive points into what went.
#include <gtest/gtest.h>

#include "MenuTestApp.h"
#include "data/AssetsLoader.h"
#include "data/EnergyControl.h"
#include "data/ObjectPool.h"
#include "engine/widgets/UiButton.h"
#include "game/combo/GameCombo.h"
#include "game/control/GameControl.h"
#include "game/pond/BallControl.h"
#include "game/pond/HandControl.h"
#include "game/waves/WaveControl.h"
#include "services/OnlineControl.h"
#include "ui/AlertControl.h"
#include "ui/AudioControl.h"
#include "screens/GameModeMenu.h"
#include "screens/GameUi.h"
#include "game/guide/GuideControl.h"
#include "screens/HomeMenu.h"
#include "screens/UiBallRigibody.h"

namespace fm {
namespace {

// The controllers by their objects' ids (never reused, unlike addresses).
struct Controllers {
    std::vector<uint64_t> ids;
    std::vector<Behaviour*> all;
    static Controllers Now() {
        Controllers c{{}, std::vector<Behaviour*>{GameControl::Instance(), BallControl::Instance(), WaveControl::Instance(), HandControl::Instance(),
                 GameData::Instance(), GameDatabase::Instance(), EnergyControl::Instance(), ObjectPool::Instance(),
                 UiMgr::Instance(), GameUi::Instance(), AlertControl::Instance(), AudioControl::Instance(),
                 GuideControl::Instance(), OnlineControl::Instance(), GameControl::Instance()->GetGameCombo()}};
        for (Behaviour* b : c.all) c.ids.push_back(b->gameObject()->Id());
        return c;
    }
};

TEST(SceneChange, ASingleSceneLoadKeepsThePlayerDataTheControllersAndAWorkingHomeMenu) {
    test::MenuTestApp game;
    GameData* data = GameData::Instance();
    data->isLogin = true;
    data->UpdateMaxScore(500);
    Controllers before = Controllers::Now();
    HomeMenu* home = game.Menu<HomeMenu>();
    ASSERT_TRUE(home->IsShow());
    ASSERT_FALSE(home->uiBallRigibodies.empty());

    bool loaded = false;
    AssetsLoader::LoadSceneAsync("SmokeParticle", AssetsLoader::LoadSceneMode::Single).Then([&](const auto& instance) {
        loaded = instance && instance->root.Get();
    });
    game.Frames(3);
    ASSERT_TRUE(loaded);

    // The same controllers, none destroyed, and the player data as it was loaded and changed.
    Controllers after = Controllers::Now();
    EXPECT_EQ(after.ids, before.ids);
    for (Behaviour* c : after.all) EXPECT_FALSE(c->gameObject()->IsDestroyed()) << c->gameObject()->Name();
    EXPECT_EQ(GameData::Instance()->maxScore, 500);
    GameData::Instance()->UpdateMaxScore(120);  // a later, lower best does not overwrite the saved one
    EXPECT_EQ(App::Current().Prefs().GetInt(GameData::MAXSCORE), 500);

    // The home menu still works: its balls move, hiding and showing it again goes through them, and its
    // start button leads on to the mode menu.
    Vec2 at = home->uiBallRigibodies[0]->gameObject()->WorldPosition();
    game.Frames(60);
    EXPECT_NE(home->uiBallRigibodies[0]->gameObject()->WorldPosition(), at);
    home->Hide();
    home->Show();
    game.Frames(10);
    home->startGameBtn->onClick.Invoke();
    game.Frames(2);
    EXPECT_TRUE(game.Menu<GameModeMenu>()->IsShow());
    EXPECT_FALSE(home->IsShow());
}

}  // namespace
}  // namespace fm
