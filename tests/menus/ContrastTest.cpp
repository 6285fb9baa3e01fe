// Every text on every screen reads against what lies behind it: a contrast ratio of at least 4.5:1,
// measured from the drawn frames (Contrast.h), on the phone sizes the game is played at.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Contrast.h"
#include "MenuTestApp.h"
#include "TextFit.h"
#include "data/GameData.h"
#include "game/combo/GameCombo.h"
#include "game/control/GameControl.h"
#include "app/PondDemo.h"
#include "meta/FishRewardMenu.h"
#include "ui/AlertControl.h"
#include "meta/DuckMsgMenu.h"
#include "game/guide/GuideTip.h"
#include "screens/GameModeMenu.h"
#include "screens/GameOverMenu.h"
#include "screens/GameUi.h"
#include "game/guide/GuideControl.h"
#include "screens/HomeMenu.h"
#include "ui/LoadingMenu.h"
#include "ui/OtherMsgMenu.h"
#include "services/PrivacyMenu.h"
#include "screens/SettingsMenu.h"

namespace fm {
namespace {

constexpr double kMinContrast = 4.5;

struct Size {
    int w, h;
};

class TextContrast : public ::testing::TestWithParam<Size> {
protected:
    test::MenuTestApp game{nullptr, true, true, GetParam().w, GetParam().h};

    bool keepAlert_ = false;

    // The game's water under everything, as the program lays it.
    void SetUp() override {
        game.app->GetScheduler().Spawn(PondDemo::AddWater(nullptr));
        game.Frames(2);
    }

    void Only(UiMenuBase* menu) {
        UiMgr* ui = UiMgr::Instance();
        for (UiMenuBase* m : ui->ActiveMenus()) m->_Hide(false);
        if (menu) menu->Show();
    }

    // Measures every text shown now (under `root` only: a pause menu's shade dims the display behind it
    // on purpose); `screen` names the screen in failures.
    void Check(const std::string& screen, int frames = 2, GameObject* root = nullptr) {
        game.Frames(frames);
        // The alert line is a passing note laid over whatever is behind it; its own text is measured
        // on the screen that shows it.
        if (root == nullptr && !keepAlert_) AlertControl::Instance()->gameObject()->SetActive(false);
        int measured = 0;
        test::ForEach(root ? root : game.canvas, [&](GameObject* o) {
            auto* text = o->GetBehaviour<UiText>();
            if (!text || !text->Enabled() || !o->ActiveInHierarchy() || text->text.empty() || text->color.a < 0.95f) return;  // fading effects are measured at full strength
            double ratio = test::TextContrast(*game.app, *text);
            if (ratio == 0) return;  // covered or off screen
            ++measured;
            EXPECT_GE(ratio, kMinContrast) << screen << ": " << o->Name() << " \"" << text->text << "\"";
        });
        EXPECT_GT(measured, 0) << screen;
    }
};

TEST_P(TextContrast, EveryMenuAndTheHudReadAtFourAndAHalfToOne) {
    Only(game.Menu<LoadingMenu>());
    Check("loading");
    Only(game.Menu<PrivacyMenu>());
    Check("privacy");
    Only(game.Menu<HomeMenu>());
    Check("home", 90);
    game.Menu<HomeMenu>()->ShowEnergyAdv();
    keepAlert_ = true;
    Check("home with an alert");
    keepAlert_ = false;
    Only(game.Menu<GameModeMenu>());
    Check("mode");
    Only(game.Menu<OtherMsgMenu>());
    Check("info");
    Only(game.Menu<DuckMsgMenu>());
    game.Menu<DuckMsgMenu>()->ShowDuckMsg("Duck_1-1");
    Check("duck card");

    Only(nullptr);
    GameData::Instance()->isGuide = true;
    GameControl::Instance()->GameInit();
    GameControl::Instance()->GameStart();
    GameUi* hud = GameUi::Instance();
    for (int score : {40, 80, 120}) {  // every colour step of the score
        GameControl::Instance()->GetScore(score, 1);
        Check("hud, score " + std::to_string(score), 12);
    }
    GameCombo* combo = GameControl::Instance()->GetGameCombo();
    for (float x : {-2.5f, 0.0f, 2.5f}) combo->Combo({x, 0}, 0);  // apart, so no number lies over another
    Check("hud, chain of three");
    combo->hud.comboAchieveTip->SetActive(true);
    combo->hud.waitRewardEffect->SetActive(true);
    combo->hud.rewardScoreText->SetText("36");
    combo->hud.rewardScoreText->gameObject()->SetActive(true);
    Check("hud, combo reward");
    combo->hud.comboAchieveTip->SetActive(false);
    combo->hud.waitRewardEffect->SetActive(false);
    combo->hud.rewardScoreText->gameObject()->SetActive(false);
    (void)hud;

    game.Menu<SettingsMenu>()->Show();
    Check("settings in play", 2, game.Menu<SettingsMenu>()->gameObject());
    game.Menu<SettingsMenu>()->Hide();
    GameControl::Instance()->GameWillOver(7);
    game.Frames(60);
    // The fish bonus is a draw; its card (measured on its own) would dim the results behind its shade.
    if (auto* fish = game.Menu<FishRewardMenu>(); fish->IsShow()) {
        Check("fish bonus", 2, fish->gameObject());
        fish->Hide();
    }
    Check("game over, revive");
    GameControl::Instance()->reviveCount = 1;
    game.Menu<GameOverMenu>()->SetScoreText(80, 2, 3);
    game.Menu<GameOverMenu>()->ShowNewBest(true);
    Check("game over with a new best");
}

TEST_P(TextContrast, EveryTutorialCardReads) {
    Only(nullptr);
    GameData::Instance()->isGuide = false;
    GameControl::Instance()->GameInit();
    GameControl::Instance()->GameStart();
    GuideControl* guide = GuideControl::Instance();
    for (int step = 0; step <= 12; ++step) {
        if (GuideControl::TipTemplateOf(step).empty()) continue;
        if (guide->CurrentStep() != step || !guide->IsTipShown()) guide->PlayGuide(step);
        ASSERT_TRUE(test::RunUntil(*game.app, [&] { return guide->IsTipShown(); }, 120)) << step;
        Check(GuideControl::TipTemplateOf(step), 40, guide->CurrentTip()->gameObject());
        guide->TapTip();
        game.Frames(20);
    }
}

INSTANTIATE_TEST_SUITE_P(Phones, TextContrast, ::testing::Values(Size{540, 960}, Size{540, 1170}),
                         [](const auto& info) { return std::to_string(info.param.w) + "x" + std::to_string(info.param.h); });

}  // namespace
}  // namespace fm
