// The combo's parts in the real HUD layout: every part the combo looks for is there, the waiting effect
// shows while the reward ducks are made, the celebration's tip goes when the reward is over, and the row's
// label counts the running chain.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "MenuTestApp.h"
#include "data/GameData.h"
#include "engine/GameObject.h"
#include "engine/ObjectFind.h"
#include "engine/widgets/UiRect.h"
#include "engine/widgets/UiText.h"
#include "game/combo/GameCombo.h"
#include "game/control/GameControl.h"
#include "ui/ScreenBands.h"

namespace fm {
namespace {

struct HudCombo : ::testing::Test {
    test::MenuTestApp game;
    GameCombo* combo = GameControl::Instance()->GetGameCombo();

    // A running endless game past the tutorial whose reward needs one slider of two rescues.
    void StartSmallRewardGame() {
        GameData::Instance()->isGuide = true;
        GameControl::Instance()->GameInit();
        GameControl::Instance()->GameStart();
        combo->Init(true, 1, 2);
        combo->rewardDuckCount = 3;
    }
};

TEST_F(HudCombo, TheLayoutHoldsEveryPartTheComboLooksFor) {
    EXPECT_NE(combo->hud.comboRewardProgressContainer, nullptr);
    EXPECT_EQ(combo->hud.comboRewardProgressSliders.size(), 3u);
    EXPECT_NE(combo->hud.comboAchieveTip, nullptr);
    EXPECT_NE(combo->hud.rewardScoreText, nullptr);
    EXPECT_NE(combo->hud.waitRewardEffect, nullptr);
}

TEST_F(HudCombo, TheWaitingEffectShowsAndTheTipGoesWhenTheRewardIsOver) {
    StartSmallRewardGame();
    combo->Combo({0, 0}, 0);
    game.Frames(6);
    combo->Combo({0, 0}, 0);
    ASSERT_TRUE(combo->isComboRewarding);
    bool tipShown = false, waitShown = false;
    for (int f = 0; f < 3600 && (combo->isComboRewarding || combo->isComboSettlement); ++f) {
        game.Frames(1);
        tipShown |= combo->hud.comboAchieveTip->ActiveInHierarchy();
        waitShown |= combo->hud.waitRewardEffect && combo->hud.waitRewardEffect->ActiveInHierarchy();
    }
    ASSERT_FALSE(combo->isComboRewarding);
    EXPECT_TRUE(tipShown);
    EXPECT_TRUE(waitShown);
    EXPECT_FALSE(combo->hud.comboAchieveTip->ActiveSelf());
    EXPECT_FALSE(combo->hud.waitRewardEffect->ActiveSelf());
}

TEST_F(HudCombo, TheRowsLabelCountsTheChainAndComesBackWhenItBreaks) {
    StartSmallRewardGame();
    combo->Init(true, 3, 6);
    auto* label = FindDescendant(combo->hud.comboRewardProgressContainer.Get(), "ComboLabel")->GetBehaviour<UiText>();
    combo->Combo({0, 0}, 0);
    EXPECT_EQ(label->text, "连击进度");
    game.Frames(6);
    combo->Combo({0, 0}, 0);
    game.Frames(6);
    combo->Combo({0, 0}, 0);
    EXPECT_EQ(label->text, "连击 ×3");
    game.Frames(60 * 4);  // the combo window has long run out
    EXPECT_EQ(label->text, "连击进度");
}

}  // namespace
}  // namespace fm

namespace fm {
namespace {

struct Phone {
    int w, h;
};

class HudComboOnPhones : public ::testing::TestWithParam<Phone> {};

// The full gauge swells the row; the celebration's tip shows under it, never over it, and both stay on
// the screen.
TEST_P(HudComboOnPhones, TheSwollenRowAndTheTipKeepApartOnScreen) {
    test::MenuTestApp game(nullptr, true, true, GetParam().w, GetParam().h);
    GameCombo* combo = GameControl::Instance()->GetGameCombo();
    GameData::Instance()->isGuide = true;
    GameControl::Instance()->GameInit();
    GameControl::Instance()->GameStart();
    combo->Init(true, 1, 2);
    combo->rewardDuckCount = 3;
    combo->Combo({0, 0}, 0);
    game.Frames(6);
    combo->Combo({0, 0}, 0);
    ASSERT_TRUE(combo->isComboRewarding);
    GameObject* row = combo->hud.comboRewardProgressContainer.Get();
    GameObject* tip = combo->hud.comboAchieveTip.Get();
    float screenTop = ScreenBands::ForScreen(GetParam().w, GetParam().h).canvasHeight;
    float largest = 1;
    for (int f = 0; f < 3600 && combo->isComboRewarding; ++f) {
        game.Frames(1);
        if (!tip->ActiveInHierarchy() || !row->ActiveInHierarchy()) continue;
        largest = std::max(largest, row->localScale.x);
        UiBox r = row->GetBehaviour<UiRect>()->ComputeCanvasBox();
        UiBox t = tip->GetBehaviour<UiRect>()->ComputeCanvasBox();
        EXPECT_LE(t.y1, r.y0 + 0.5f) << "the tip reaches into the row at scale " << row->localScale.x;
        EXPECT_GE(r.x0, 0);
        EXPECT_LE(r.x1, 1080);
        EXPECT_LE(r.y1, screenTop);
        EXPECT_LE(t.y1, screenTop);
    }
    EXPECT_GT(largest, 2) << "the row swelled";
}

INSTANTIATE_TEST_SUITE_P(Phones, HudComboOnPhones, ::testing::Values(Phone{540, 960}, Phone{540, 1170}),
                         [](const auto& info) { return std::to_string(info.param.w) + "x" + std::to_string(info.param.h); });

}  // namespace
}  // namespace fm
