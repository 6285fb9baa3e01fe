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
#include "meta/FishRewardMenu.h"
#include "game/pond/WallControl.h"
#include "app/PondDemo.h"
#include "screens/GameModeMenu.h"
#include "screens/GameOverMenu.h"
#include "game/guide/GuideControl.h"
#include "game/guide/GuideTip.h"
#include "screens/HomeMenu.h"
#include "screens/SettingsMenu.h"
#include "engine/widgets/UiButton.h"
#include "meta/ShopMenu.h"
#include "meta/DuckMsgMenu.h"
#include "meta/StoryMenu.h"
#include "engine/widgets/UiScrollView.h"
#include "ui/OtherMsgMenu.h"
#include "ui/PolicyPageMenu.h"
#include "meta/UiShopDressItem.h"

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

    // Frames until `done`; a lost game is revived on the way (as a player may), so the pictures show a
    // pond in play.
    bool FramesUntil(const std::function<bool()>& done, int limit) {
        return test::RunUntil(*game->app, [&] {
            GameOverMenu* over = game->Menu<GameOverMenu>();
            if (over->IsShow() && !GameControl::Instance()->IsOver()) over->ToRevive();
            return done();
        }, limit);
    }
    // Every picture the test names must be there: a moment that never came is a failure, not a gap.
    void ShotWhen(const std::string& name, const std::function<bool()>& moment, int limit, int frames = 2) {
        EXPECT_TRUE(FramesUntil(moment, limit)) << name << " never came";
        Shot(name, frames);
    }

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
    AutoPlayer* player = game->app->GetScene().CreateObject("AutoPlayer")->AddBehaviour<AutoPlayer>();
    Shot("04_pond_start", 150);
    int score = control->Score();
    ShotWhen("05_rescue", [&] { return control->Score() > score; }, 3600, 6);
    HandControl* hand = HandControl::Instance();
    ShotWhen("06_held_ring", [&] { return hand->currentHoldBall.Get() && hand->willSelectBall.Get(); }, 3600, 1);
    GameCombo* combo = control->GetGameCombo();
    ShotWhen("07_combo_gauge", [&] { return combo->comboCount >= 2 && !combo->isComboRewarding; }, 7200, 1);
    // Three minutes in, in play (not at the moment of a loss).
    uint64_t threeMinutes = game->app->FrameCount() + 3 * 60 * 60;
    ShotWhen("08_pond_3min", [&] { return game->app->FrameCount() >= threeMinutes && !game->Menu<GameOverMenu>()->IsShow(); },
             3 * 60 * 60 + 600, 0);

    // The combo reward, from the full gauge to the settlement.
    FramesUntil([&] { return !combo->isComboRewarding && !combo->isComboSettlement; }, 7200);
    combo->UpdateComboRewardProgress(static_cast<int>(combo->comboRewardProgressTotal));
    Shot("09_full_gauge", 30);
    ShotWhen("10_reward_wait", [&] { return combo->hud.waitRewardEffect && combo->hud.waitRewardEffect->ActiveSelf(); }, 600, 1);
    // The scripted player taps reward ducks as soon as they come out from under the band; it waits
    // while the picture of them falling is taken.
    player->SetEnabled(false);
    float bandEdge = WallControl::Instance()->TopWallPos().y;
    ShotWhen("11_reward_ducks", [&] {
        int seen = 0;
        for (RewardDuck* d : combo->RewardDucks()) seen += d->isRun && d->Object().WorldPosition().y < bandEdge;
        return seen >= 6;
    }, 1200, 0);
    player->SetEnabled(true);
    ShotWhen("12_settlement", [&] { return combo->isComboSettlement; }, 3600, 20);
    FramesUntil([&] { return !combo->isComboSettlement; }, 3600);

    control->GetScore(1, 1);
    control->GameWillOver(3);
    // The fish bonus is a draw; once its card is taken the results with the new best are what shows.
    game->Frames(60);
    if (auto* fish = game->Menu<FishRewardMenu>(); fish && fish->IsShow()) fish->Hide();
    Shot("13_game_over_new_best");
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

// Every menu on its own, as it first shows (30_<menu>).
TEST_P(LooksShots, EveryMenu) {
    for (const auto& ref : std::vector<Ref<UiMenuBase>>(UiMgr::Instance()->uiMenuList)) {
        UiMenuBase* menu = ref.Get();
        Only(menu);
        Shot("30_" + menu->gameObject()->Name(), 40);
    }
}

// The shop: the duck tab with a dress it does not own previewed and a refused purchase, the ring tab
// with a ring previewed (31_shop_*).
TEST_P(LooksShots, TheShop) {
    Only(game->Menu<HomeMenu>());
    game->Menu<HomeMenu>()->showShopBtn->Click();
    game->Frames(30);
    ShopMenu* shop = game->Menu<ShopMenu>();
    Shot("31_shop_default_duck");
    shop->duckDressItemList.Live().at(2)->btn->Click();
    game->Frames(5);
    shop->buyBtn->Click();
    Shot("31_shop_duck_buy_failed", 10);
    shop->ringTabBtn->Click();
    game->Frames(5);
    Shot("31_shop_default_ring");
    shop->ringDressItemList.Live().at(1)->btn->Click();
    Shot("31_shop_ring_preview", 10);
}

// The story's duck card with a duck on it (33_duck_card).
TEST_P(LooksShots, TheDuckCard) {
    Only(game->Menu<StoryMenu>());
    game->Menu<DuckMsgMenu>()->Show();
    game->Menu<DuckMsgMenu>()->ShowDuckMsg("Duck_1-1");
    Shot("33_duck_card", 20);
}

// The words about what is kept where: the About page, the terms and the privacy policy at their tops and
// scrolled on (32_*).
TEST_P(LooksShots, TheTermsAndPrivacyPages) {
    Only(game->Menu<OtherMsgMenu>());
    Shot("32_about");
    auto* page = game->Menu<PolicyPageMenu>();
    for (const char* name : {"terms", "privacy"}) {
        page->Open(name);
        Shot(std::string("32_page_") + name);
        page->pageScroll->SetScrollOffset(900);
        Shot(std::string("32_page_") + name + "_scrolled");
        page->Hide();
    }
}

INSTANTIATE_TEST_SUITE_P(Phones, LooksShots, ::testing::Values(Size{540, 960}, Size{540, 1170}),
                         [](const auto& info) { return std::to_string(info.param.w) + "x" + std::to_string(info.param.h); });

}  // namespace
}  // namespace fm
