// The combo: its window, the floating numbers and the row of sliders it fills.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "PlayFixture.h"
#include "game/modes/LeisureControl.h"
#include "ui/EffectText.h"

namespace fm::test {
namespace {

class Combos : public PlayTest {
protected:
    Combos() { BuildComboRow(3); }

    void Rescue(float addComboWaitTime = 0) { combo->Combo({1, 2}, addComboWaitTime); }
    // `n` rescues a tenth of a second apart: one chain. The numbers it shows are collected in `shown`.
    void Chain(int n) {
        for (int i = 0; i < n; ++i) {
            Rescue();
            Seconds(0.1f);
            CollectNumbers();
        }
    }
    void EndWindow() { Seconds(combo->comboWaitTime + 0.1f); }

    std::vector<float> Targets() const {
        std::vector<float> v;
        for (const auto& s : combo->hud.comboRewardProgressSliders) v.push_back(s->newValue);
        return v;
    }
    bool RowShown() const { return combo->hud.comboRewardProgressContainer->ActiveSelf(); }
    // Every combo number floating now, and whether it is marked as a step (it grows twice as fast).
    void CollectNumbers() {
        for (GameObject* o : combo->hud.uiContainer->Children())
            if (auto* t = o->GetBehaviour<EffectText>(); t && o->ActiveSelf()) shown[t->text] = t->updateSizeSpeed == 2;
    }

    std::map<std::string, bool> shown;
};

TEST_F(Combos, ASingleRescueOpensTheWindowButShowsAndFillsNothing) {
    StartEndless();
    Rescue();
    EXPECT_EQ(combo->comboCount, 1);
    EXPECT_FLOAT_EQ(combo->comboTime, combo->comboWaitTime);
    Frames(10);
    CollectNumbers();
    EXPECT_TRUE(shown.empty());
    EXPECT_EQ(Targets(), (std::vector<float>{0, 0, 0}));
    EXPECT_FALSE(RowShown());
    EndWindow();
    EXPECT_EQ(combo->comboCount, 0);
}

TEST_F(Combos, TheSixthRescueOfAChainFillsTheFirstSlider) {
    StartEndless();
    Chain(5);
    EXPECT_EQ(combo->comboCount, 5);
    EXPECT_TRUE(RowShown());
    EXPECT_FLOAT_EQ(combo->hud.comboRewardProgressSliders[0]->newValue, 5.0f / 6);
    Chain(1);
    EXPECT_EQ(combo->comboRewardProgress, 1);
    EXPECT_EQ(Targets(), (std::vector<float>{1, 0, 0}));
    // From the second rescue on; the sixth is marked as a step.
    EXPECT_EQ(shown, (std::map<std::string, bool>{{"2", false}, {"3", false}, {"4", false}, {"5", false}, {"6", true}}));
    Seconds(1);
    EXPECT_FLOAT_EQ(combo->hud.comboRewardProgressSliders[0]->currentValue, 1);
}

TEST_F(Combos, AChainBrokenAtFiveLeavesTheFirstSliderEmptyAgain) {
    StartEndless();
    Chain(5);
    Seconds(1);
    EXPECT_FLOAT_EQ(combo->hud.comboRewardProgressSliders[0]->currentValue, 5.0f / 6);
    EndWindow();
    EXPECT_EQ(combo->comboCount, 0);
    EXPECT_EQ(combo->comboRewardProgress, 0);
    EXPECT_EQ(Targets(), (std::vector<float>{0, 0, 0}));
    EXPECT_FALSE(RowShown());
}

TEST_F(Combos, FilledSlidersStayFilledAfterTheChainBreaks) {
    StartEndless();
    Chain(8);
    EXPECT_EQ(Targets(), (std::vector<float>{1, 2.0f / 6, 0}));
    EndWindow();
    EXPECT_EQ(combo->comboCount, 0);
    EXPECT_EQ(combo->comboRewardProgress, 1);
    EXPECT_EQ(Targets(), (std::vector<float>{1, 0, 0}));  // only the partly filled one drains
    EXPECT_TRUE(RowShown());
    Chain(6);
    EXPECT_EQ(combo->comboRewardProgress, 2);
    EXPECT_EQ(Targets(), (std::vector<float>{1, 1, 0}));
    EXPECT_FALSE(combo->isComboRewarding);
}

TEST_F(Combos, WithoutTheRewardCombosCountAndShowButTheSlidersNeverMove) {
    LeisureControl::Instance()->isHasComboReward = false;
    game->currentGameMode = ConfigData::GameMode::LeisureMode;
    game->GameInit();
    game->GameStart();
    waves->StopRun();
    ASSERT_FALSE(combo->isHaveRewared);
    Chain(7);
    EXPECT_EQ(combo->comboCount, 7);
    EXPECT_EQ(shown.size(), 6u);
    EXPECT_EQ(combo->comboRewardProgress, 0);
    EXPECT_EQ(Targets(), (std::vector<float>{0, 0, 0}));
    EXPECT_FALSE(RowShown());
}

TEST_F(Combos, TheWindowIsTheDucksBonusOutsideLeisureAndTheLeisureSettingInIt) {
    struct Case {
        ConfigData::GameMode mode;
        float leisureWait;
        float duckBonus;
        float window;
    };
    const Case cases[] = {
        {ConfigData::GameMode::EndlessMode, 0.5f, 0, 0.5f},
        {ConfigData::GameMode::EndlessMode, 0.5f, 1.0f, 1.5f},
        {ConfigData::GameMode::LeisureMode, 2.0f, 0, 2.0f},
        {ConfigData::GameMode::LeisureMode, 0.5f, 1.0f, 0.5f},  // the duck's bonus does not count there
    };
    combo->comboWaitTime = 0.5f;  // the window before a duck's bonus, as the cases assume
    for (const Case& c : cases) {
        SCOPED_TRACE(c.window);
        LeisureControl::Instance()->comboWaitTime = c.leisureWait;
        LeisureControl::Instance()->isHasComboReward = true;
        game->currentGameMode = c.mode;
        game->GameInit();
        game->GameStart();
        waves->StopRun();
        Rescue(c.duckBonus);
        EXPECT_FLOAT_EQ(combo->comboTime, c.window);
        // A second rescue 1.2 s later still belongs to the chain only in a window longer than that.
        Seconds(1.2f);
        Rescue(c.duckBonus);
        EXPECT_EQ(combo->comboCount, c.window > 1.2f ? 2 : 1);
        game->GameOver();
    }
}

}  // namespace
}  // namespace fm::test
