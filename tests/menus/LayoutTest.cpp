#include <gtest/gtest.h>

#include <filesystem>

#include "MenuTestApp.h"
#include "engine/Log.h"
#include "TextFit.h"
#include "engine/widgets/UiButton.h"
#include "engine/widgets/UiRect.h"
#include "engine/widgets/UiSelectable.h"
#include "engine/widgets/UiText.h"
#include "game/control/GameControl.h"
#include "ui/AlertControl.h"
#include "meta/DuckMsgMenu.h"
#include "screens/GameModeMenu.h"
#include "screens/GameOverMenu.h"
#include "screens/GameUi.h"
#include "screens/HomeMenu.h"
#include "ui/LoadingMenu.h"
#include "ui/OtherMsgMenu.h"
#include "services/PrivacyMenu.h"
#include "ui/ScreenBands.h"
#include "screens/SettingsMenu.h"
#include "meta/ShopMenu.h"

namespace fm {
namespace {

namespace fs = std::filesystem;

using test::ForEach;
using test::Overflow;

TEST(MenuLayouts, EveryTextFitsItsBoxAtPhoneAndFullSize) {
    // Capture starts before the application is built, so that errors logged while the layouts load
    // are caught too.
    Log::StartCapture();
    test::MenuTestApp game(nullptr, true);
    auto lines = Log::StopCapture();
    for (auto& l : lines) EXPECT_NE(l.rfind("E ", 0), 0u) << l;  // every layout, widget and picture is there
    // Texts the game fills at run time, at their longest.
    GameUi::Instance()->scoreText->SetText("99999");
    GameOverMenu* over = game.Menu<GameOverMenu>();
    over->scoreText->SetText("99999");
    over->historyScoreText->SetText("99999");
    over->duckCountText->SetText("9999");
    game.Menu<HomeMenu>()->energyText->SetText("99");
    AlertControl::Instance()->alertText->SetText("登录失败\n网络连接超时，请稍后再试");
    int texts = 0;
    ForEach(game.canvas, [&](GameObject* o) {
        auto* text = o->GetBehaviour<UiText>();
        if (!text) return;
        ++texts;
        for (float scale : {0.5f, 1.0f}) {
            std::string problem = Overflow(*text, scale);
            EXPECT_EQ(problem, "") << o->Name() << " \"" << text->text << "\" at scale " << scale;
        }
    });
    // Guards against a walk that finds few texts or none and would pass without having measured
    // anything.
    EXPECT_GT(texts, 40);
}

TEST(MenuLayouts, TheHudLeavesThePondFreeButForTheTopStrip) {
    test::MenuTestApp game(nullptr, true);
    GameUi::Instance()->Show();
    game.Frames(1);
    // Whatever takes touches in the display sits in the top 12 % of the screen.
    ForEach(GameUi::Instance()->contaienr, [&](GameObject* o) {
        auto* graphic = o->GetBehaviour<UiGraphic>();
        if (!graphic || !graphic->raycastTarget || !o->ActiveInHierarchy()) return;
        UiBox box = o->GetBehaviour<UiRect>()->ComputeCanvasBox();
        // 88 % of 1920 is 1689.6, so a touch area's lower edge may not come below that height.
        EXPECT_GE(box.y0, 1920 * 0.88f) << o->Name();
    });
}

// On a tall phone the camera notch and the home bar take the screen's edges: every menu's texts and
// controls stay inside the safe margins (a full-screen tap area or shade may reach the edges).
TEST(MenuLayouts, TextsAndControlsStayInsideTheSafeAreaOfATallPhone) {
    test::MenuTestApp game(nullptr, true, true, 540, 1170);
    ScreenBands bands = ScreenBands::ForScreen(540, 1170);
    // With a top margin of 0 the upper check below would prove nothing about the notch.
    ASSERT_GT(bands.safeTop, 0);
    UiMgr* ui = UiMgr::Instance();
    // The loop runs over a copy of the list, so showing and hiding menus inside it cannot disturb
    // the iteration.
    for (const auto& ref : std::vector<Ref<UiMenuBase>>(ui->uiMenuList)) {
        UiMenuBase* menu = ref.Get();
        for (UiMenuBase* m : ui->ActiveMenus()) m->_Hide(false);
        menu->Show();
        game.Frames(2);
        ForEach(menu->gameObject(), [&](GameObject* o) {
            if (!o->ActiveInHierarchy()) return;
            auto* text = o->GetBehaviour<UiText>();
            bool control = o->GetBehaviour<UiSelectable>() != nullptr;
            if (!(text && !text->text.empty()) && !control) return;
            UiBox box = o->GetBehaviour<UiRect>()->CanvasBox();
            // The limit is half of a 1080 x 1920 screen, 1036800 square units. A control that
            // carries text itself is not excused by its size.
            if (control && !text && box.Width() * box.Height() > 1080 * 1920 / 2) return;  // a tap area or a shade
            EXPECT_GE(box.y0, bands.safeBottom - 0.5f) << menu->gameObject()->Name() << ": " << o->Name();
            EXPECT_LE(box.y1, bands.canvasHeight - bands.safeTop + 0.5f) << menu->gameObject()->Name() << ": " << o->Name();
        });
    }
}

// Every menu opened on its own, as a player sees it (its lists filled from the records): every shown text
// fits its box on the phone and at full size. (CTest runs this in English too.)
TEST(MenuLayouts, EveryMenuShownInTurnFitsItsTexts) {
    test::MenuTestApp game(nullptr, true);
    UiMgr* ui = UiMgr::Instance();
    for (const auto& ref : std::vector<Ref<UiMenuBase>>(ui->uiMenuList)) {
        UiMenuBase* menu = ref.Get();
        for (UiMenuBase* m : ui->ActiveMenus()) m->_Hide(false);
        menu->Show();
        game.Frames(2);
        ForEach(menu->gameObject(), [&](GameObject* o) {
            auto* text = o->GetBehaviour<UiText>();
            if (!text || !o->ActiveInHierarchy()) return;
            for (float scale : {0.5f, 1.0f})
                EXPECT_EQ(Overflow(*text, scale), "") << menu->gameObject()->Name() << ": " << o->Name() << " \"" << text->text << "\" at scale " << scale;
        });
    }
}

// Every message the alert line shows fits it, filled as the game fills it (a login failure carries the
// server's or the platform's reason). (CTest runs this in English too.)
TEST(MenuLayouts, EveryAlertFitsTheAlertLine) {
    test::MenuTestApp game(nullptr, true);
    std::vector<std::string> alerts;
    for (const char* key : {"SettingsMenu.LanguageRestart", "alert.energyFull", "levelReward.equipSlotsFull", "share.cannotOpenFolder",
                            "share.failed", "share.succeeded", "shop.bought", "shop.buyFailed", "shop.upgradeFailed", "shop.upgraded",
                            "story.finishEarlier", "desktop.screenshotFailed", "alert.saveTrouble"})
        alerts.push_back(Text(key));
    alerts.push_back(TextFormat("shop.fishGot", 100));
    alerts.push_back(TextFormat("achievement.loadFailed", 404));
    alerts.push_back(TextFormat("achievement.updateFailed", 404));
    alerts.push_back(TextFormat("desktop.screenshotSaved", "floatmere-20270105-051500.png"));
    for (const char* reason : {"server.loginExpired", "server.timeout", "server.tooManyRequests", "server.unavailable", "server.unreachable",
                               "server.unreadable", "platform.loginCancelled", "platform.notInitialised", "platform.playTimeUsedUp"})
        alerts.push_back(TextFormat("online.loginFailed", Text(reason)));
    alerts.push_back(TextFormat("online.loginFailed", TextFormat("server.refused", 503)));
    UiText* line = AlertControl::Instance()->alertText;
    for (const std::string& alert : alerts) {
        AlertControl::Instance()->Alert(alert);
        game.Frames(1);
        for (float scale : {0.5f, 1.0f}) EXPECT_EQ(Overflow(*line, scale), "") << "\"" << alert << "\" at scale " << scale;
    }
}

// Writes a picture of every menu to the temporary folder, for looking at.
TEST(MenuLayouts, ScreenshotsOfEveryMenu) {
    test::MenuTestApp game(nullptr, true);
    UiMgr* ui = UiMgr::Instance();
    auto only = [&](UiMenuBase* menu) {
        for (UiMenuBase* m : ui->ActiveMenus()) m->_Hide(false);
        if (menu) menu->Show();
    };
    auto shot = [&](const std::string& name, int frames) {
        game.Frames(frames);
        fs::path file = fs::temp_directory_path() / ("floatmere_menu_" + name + test::MenuTestApp::ShotSuffix() + ".png");
        EXPECT_TRUE(SaveScreenshot(*game.app, file)) << file;
    };
    only(game.Menu<LoadingMenu>());
    shot("loading", 2);
    only(game.Menu<PrivacyMenu>());
    shot("privacy", 2);
    only(game.Menu<HomeMenu>());
    shot("home", 90);
    game.Menu<HomeMenu>()->ShowEnergyAdv();
    shot("home_alert", 2);
    only(game.Menu<GameModeMenu>());
    shot("mode", 2);
    game.Menu<GameModeMenu>()->EnterEndless();
    GameControl::Instance()->GetScore(37, 1);
    GameControl::Instance()->ShowTimeScale(0.3f, 5);
    shot("hud", 20);
    game.Menu<SettingsMenu>()->Show();
    shot("settings_play", 2);
    game.Menu<SettingsMenu>()->Hide();
    GameControl::Instance()->GetScore(120, 3);
    GameControl::Instance()->GameWillOver(7);
    shot("gameover_revive", 60);
    GameControl::Instance()->reviveCount = 1;
    game.Menu<GameOverMenu>()->SetScoreText(80, 2, 3);
    shot("gameover", 2);
    game.Menu<GameOverMenu>()->Back();
    game.Menu<SettingsMenu>()->Show();
    shot("settings_home", 2);
    only(game.Menu<OtherMsgMenu>());
    shot("info", 2);
    only(game.Menu<DuckMsgMenu>());
    game.Menu<DuckMsgMenu>()->ShowDuckMsg("Duck_1-1");
    shot("duck", 2);
    only(game.Menu<HomeMenu>());
    game.Menu<HomeMenu>()->showShopBtn->Click();
    shot("shop", 60);
}

}  // namespace
}  // namespace fm
