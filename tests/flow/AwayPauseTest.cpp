// A player who leaves the window (focus lost, minimised) comes back to the game exactly as it was: the
// settings menu is open over it, nothing sounded meanwhile and no duck aged or drowned.
#include <gtest/gtest.h>

#include <map>

#include "../menus/MenuTestApp.h"
#include "app/DesktopControls.h"
#include "engine/audio/AudioModule.h"
#include "game/bodies/DuckBall.h"
#include "game/control/GameControl.h"
#include "game/pond/BallControl.h"
#include "screens/HomeMenu.h"
#include "screens/SettingsMenu.h"

namespace fm {
namespace {

std::map<const DuckBall*, float> DuckLives() {
    std::map<const DuckBall*, float> lives;
    for (const DuckBall* duck : BallControl::Instance()->DuckBalls()) lives[duck] = duck->CurrentLife();
    return lives;
}

// An endless game past the tutorial, run until its ducks are ageing.
struct RunningGame {
    test::MenuTestApp game{[] {
        auto prefs = std::make_unique<MemoryPrefsStore>();
        prefs->SetInt(GameData::ISGUIDE, 1);
        return prefs;
    }()};

    RunningGame() {
        for (UiMenuBase* menu : UiMgr::Instance()->ActiveMenus()) menu->Hide();
        GameControl* control = GameControl::Instance();
        control->currentGameMode = ConfigData::GameMode::EndlessMode;
        control->GameInit();
        control->GameStart();
        for (int i = 0; i < 1200 && !ageing; ++i) {
            auto lives = DuckLives();
            game.Frames(1);
            for (const auto& [duck, life] : DuckLives())
                if (lives.count(duck) && life < lives[duck]) ageing = true;
        }
    }
    bool ageing = false;
};

TEST(AwayPause, AMinuteAwayPausesTheGameWithTheSettingsOpenAndNoDuckLosesLife) {
    RunningGame running;
    ASSERT_TRUE(running.ageing) << "no duck aged within twenty seconds";
    GameControl* control = GameControl::Instance();
    SettingsMenu* settings = UiMgr::Instance()->GetMenu<SettingsMenu>();
    ASSERT_TRUE(control->IsRun());

    DesktopControls::Apply(DesktopControls::kAway);
    auto before = DuckLives();
    running.game.Frames(60 * 60);  // a minute away

    EXPECT_TRUE(settings->IsShow());
    EXPECT_FALSE(control->IsRun());
    EXPECT_FALSE(control->IsOver());
    EXPECT_TRUE(AudioModule::Of(*running.game.app).Backend().Paused());
    EXPECT_EQ(DuckLives(), before);

    // The player goes on by closing the settings: the ducks age again.
    settings->Hide();
    running.game.Frames(60);
    EXPECT_TRUE(control->IsRun());
    bool aged = false;
    for (const auto& [duck, life] : DuckLives())
        if (before.count(duck) && life < before[duck]) aged = true;
    EXPECT_TRUE(aged);
}

TEST(AwayPause, EscapeOpensAndClosesTheSettingsAndAwayLeavesAStoppedGameAlone) {
    RunningGame running;
    GameControl* control = GameControl::Instance();
    SettingsMenu* settings = UiMgr::Instance()->GetMenu<SettingsMenu>();
    DesktopControls::Apply(DesktopControls::kEscape);
    EXPECT_TRUE(settings->IsShow());
    EXPECT_FALSE(control->IsRun());
    // Away while already paused changes nothing; Esc then goes back to the game.
    DesktopControls::Apply(DesktopControls::kAway);
    EXPECT_TRUE(settings->IsShow());
    DesktopControls::Apply(DesktopControls::kEscape);
    EXPECT_FALSE(settings->IsShow());
    EXPECT_TRUE(control->IsRun());
}

TEST(AwayPause, EscapeOverAHaltedGamesMenuDoesNotStartTheGameAgain) {
    RunningGame running;
    GameControl* control = GameControl::Instance();
    // A drowning halts the game under the game-over offer, not over yet.
    control->GameStop();
    ASSERT_FALSE(control->IsOver());
    DesktopControls::Apply(DesktopControls::kEscape);
    DesktopControls::Apply(DesktopControls::kEscape);
    EXPECT_FALSE(UiMgr::Instance()->GetMenu<SettingsMenu>()->IsShow());
    EXPECT_FALSE(control->IsRun());
}

}  // namespace
}  // namespace fm

namespace fm {
namespace {

TEST(AwayPause, EscapeAtHomeOpensTheSettingsAndClosesThemAgain) {
    test::MenuTestApp game;
    game.Frames(30);
    HomeMenu* home = UiMgr::Instance()->GetMenu<HomeMenu>();
    ASSERT_TRUE(home && home->IsShow());
    SettingsMenu* settings = UiMgr::Instance()->GetMenu<SettingsMenu>();
    DesktopControls::Apply(DesktopControls::kEscape);
    EXPECT_TRUE(settings->IsShow());
    DesktopControls::Apply(DesktopControls::kEscape);
    EXPECT_FALSE(settings->IsShow());
    EXPECT_FALSE(GameControl::Instance()->IsRun());
}

}  // namespace
}  // namespace fm
