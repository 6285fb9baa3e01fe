// Pictures of the endless game as a player sees it, at the two phone shapes we check (540 x 960 and
// 540 x 1170), for people to look at: menus, the pond at the start and after three minutes of scripted
// play, a rescue, a held ring, the combo from the gauge to the settlement, game over with a new best and
// every tutorial card. Written to build/looks-shots/ when FLOATMERE_LOOKS_SHOTS is set; it plays several
// minutes of game time, so CTest does not list it:
//   FLOATMERE_LOOKS_SHOTS=1 build/bin/menus_tests --gtest_filter='*LooksShots*'
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <filesystem>
#include <string>

#include "MenuTestApp.h"
#include "app/AutoPlayer.h"
#include "engine/Scene.h"
#include "game/bodies/RewardDuck.h"
#include "game/combo/GameCombo.h"
#include "game/control/GameControl.h"
#include "game/pond/HandControl.h"
#include "app/PondDemo.h"
#include "ui/GameModeMenu.h"
#include "ui/GameOverMenu.h"
#include "ui/GuideControl.h"
#include "ui/GuideTip.h"
#include "ui/HomeMenu.h"
#include "ui/SettingsMenu.h"

namespace fm {
namespace {

namespace fs = std::filesystem;

struct Size {
    int w, h;
};

class LooksShots : public ::testing::TestWithParam<Size> {
protected:
    void SetUp() override {
        if (!std::getenv("FLOATMERE_LOOKS_SHOTS")) GTEST_SKIP() << "set FLOATMERE_LOOKS_SHOTS to write the pictures";
        game = std::make_unique<test::MenuTestApp>(nullptr, true, true, GetParam().w, GetParam().h);
        game->app->GetScheduler().Spawn(PondDemo::AddWater(nullptr));
        game->Frames(2);
        dir = test::SourceDir() / "build" / "looks-shots";
        fs::create_directories(dir);
    }

    void Shot(const std::string& name, int frames = 2) {
        game->Frames(frames);
        std::string file = std::to_string(GetParam().w) + "x" + std::to_string(GetParam().h) + "_" + name + ".png";
        EXPECT_TRUE(SaveScreenshot(*game->app, dir / file)) << file;
    }

    void Only(UiMenuBase* menu) {
        for (UiMenuBase* m : UiMgr::Instance()->ActiveMenus()) m->_Hide(false);
        if (menu) menu->Show();
    }

    bool FramesUntil(const std::function<bool()>& done, int limit) { return test::RunUntil(*game->app, done, limit); }

    std::unique_ptr<test::MenuTestApp> game;
    fs::path dir;
};

TEST_P(LooksShots, TheEndlessGame) {
    Only(game->Menu<HomeMenu>());
    Shot("01_home", 90);
    Only(game->Menu<GameModeMenu>());
    Shot("02_mode");
    game->Menu<SettingsMenu>()->Show();
    Shot("03_settings");
    Only(nullptr);

    GameData::Instance()->isGuide = true;
    GameData::Instance()->maxScore = 40;
    GameControl* control = GameControl::Instance();
    control->GameInit();
    control->GameStart();
    game->app->GetScene().CreateObject("AutoPlayer")->AddBehaviour<AutoPlayer>();
    Shot("04_pond_start", 150);
    int score = control->Score();
    if (FramesUntil([&] { return control->Score() > score; }, 3600)) Shot("05_rescue", 6);
    HandControl* hand = HandControl::Instance();
    if (FramesUntil([&] { return hand->currentHoldBall.Get() && hand->willSelectBall.Get(); }, 3600)) Shot("06_held_ring", 1);
    GameCombo* combo = control->GetGameCombo();
    if (FramesUntil([&] { return combo->comboCount >= 2 && !combo->isComboRewarding; }, 7200)) Shot("07_combo_gauge", 1);
    // Three minutes in; a lost game is revived (as a player may), so the picture shows a pond in play.
    FramesUntil([&] {
        if (game->Menu<GameOverMenu>()->IsShow() && !control->IsOver()) game->Menu<GameOverMenu>()->ToRevive();
        return game->app->FrameCount() >= 3 * 60 * 60 + 200;
    }, 3 * 60 * 60 + 200);
    Shot("08_pond_3min", 1);

    // The combo reward, from the full gauge to the settlement.
    FramesUntil([&] { return !combo->isComboRewarding && !combo->isComboSettlement; }, 7200);
    combo->UpdateComboRewardProgress(static_cast<int>(combo->comboRewardProgressTotal));
    Shot("09_full_gauge", 30);
    if (FramesUntil([&] { return combo->hud.waitRewardEffect && combo->hud.waitRewardEffect->ActiveSelf(); }, 600)) Shot("10_reward_wait", 1);
    FramesUntil([&] {
        if (combo->rewardDucks.empty()) return false;
        for (RewardDuck* d : combo->rewardDucks)
            if (!d->isRun) return false;
        return true;
    }, 1200);
    Shot("11_reward_ducks", 100);
    if (FramesUntil([&] { return combo->isComboSettlement; }, 3600)) Shot("12_settlement", 20);
    FramesUntil([&] { return !combo->isComboSettlement; }, 3600);

    control->GetScore(1, 1);
    control->GameWillOver(3);
    Shot("13_game_over_new_best", 60);
}

TEST_P(LooksShots, TheTutorialCards) {
    Only(nullptr);
    GameData::Instance()->isGuide = false;
    GameControl::Instance()->GameInit();
    GameControl::Instance()->GameStart();
    GuideControl* guide = GuideControl::Instance();
    for (int step = 0; step <= 12; ++step) {
        std::string name = GuideControl::TipTemplateOf(step);
        if (name.empty()) continue;
        if (guide->CurrentStep() != step || !guide->IsTipShown()) guide->PlayGuide(step);
        ASSERT_TRUE(FramesUntil([&] { return guide->IsTipShown(); }, 120)) << step;
        Shot("20_" + name, 40);
        guide->TapTip();
        game->Frames(20);
    }
}

INSTANTIATE_TEST_SUITE_P(Phones, LooksShots, ::testing::Values(Size{540, 960}, Size{540, 1170}),
                         [](const auto& info) { return std::to_string(info.param.w) + "x" + std::to_string(info.param.h); });

}  // namespace
}  // namespace fm
