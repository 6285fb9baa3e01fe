// The leisure game's own rules: rates that grow in steps, rows that add nothing, the refused game
// time, drowning that never ends the game, prop ducks on a timer and the end of the time.
#include <gtest/gtest.h>

#include "PlayFixture.h"
#include "game/modes/LeisureControl.h"

namespace fm::test {
namespace {

class Leisure : public PlayTest {
protected:
    Leisure() : leisure(LeisureControl::Instance()) {
        leisure->Init();
        leisure->SetGameTime(300);
        leisure->SetCombo(1, 2);
        leisure->SetDuckProp(0);
        leisure->SetDuckLifeTimeExtend(0);
    }
    void Start() {
        game->currentGameMode = ConfigData::GameMode::LeisureMode;
        game->GameInit();
        game->GameStart();
        waves->StopRun();  // only the bodies a test makes
    }
    float WaveRate(const std::string& id) const {
        for (size_t i = 0; i < waves->ballIDRates.size(); ++i)
            if (waves->ballIDRates[i] == id) return waves->ballRates[i];
        return -1;
    }
    LeisureControl* leisure;
};

TEST_F(Leisure, RatesGrowFromZeroInEqualStepsAndReachTheChoiceOneStepBeforeTheEnd) {
    // A 300 s game and a chosen 0.9: steps of 0.1 every 30 s, 0.9 from 270 s on.
    leisure->SetBallRate("Bomb", 0.9f);
    ASSERT_EQ(leisure->ballRatesIncrease.size(), 1u);
    EXPECT_FLOAT_EQ(leisure->ballRatesIncrease[0], 0.1f);
    Start();
    EXPECT_EQ(waves->ballIDRates, (std::vector<std::string>{"Bomb", ""}));
    EXPECT_FLOAT_EQ(WaveRate("Bomb"), 0);
    EXPECT_FLOAT_EQ(WaveRate(""), 1);
    Seconds(29.5f);
    EXPECT_FLOAT_EQ(WaveRate("Bomb"), 0);  // the first 30 s bring no special body
    Seconds(1);
    EXPECT_NEAR(WaveRate("Bomb"), 0.1f, 1e-5f);
    Seconds(240);
    EXPECT_NEAR(WaveRate("Bomb"), 0.9f, 1e-4f);
    EXPECT_NEAR(leisure->GameTime(), 300 - 270.5f, 0.05f);
}

TEST_F(Leisure, RowsAtZeroAddNoEntry) {
    leisure->SetBallRate("Bomb", 0);
    leisure->SetBallRate("Meteorite", -1);
    leisure->SetBallRate("Tentacle", 0.3f);
    EXPECT_EQ(leisure->ballIds, (std::vector<std::string>{"Tentacle"}));
    leisure->Init();
    leisure->SetBallRate("Bomb", 0);
    Start();
    // Only the normal spawn: every duck comes from the waves.
    EXPECT_EQ(waves->ballIDRates, (std::vector<std::string>{""}));
    EXPECT_EQ(waves->ballRates, (std::vector<float>{1}));
}

TEST_F(Leisure, AGameTimeNotLongerThanTheRateStepIsRefused) {
    struct Case {
        float time;
        bool taken;
    };
    for (Case c : {Case{30, false}, Case{12, false}, Case{0, false}, Case{-60, false}, Case{31, true}, Case{600, true}}) {
        SCOPED_TRACE(c.time);
        leisure->SetGameTime(300);
        EXPECT_EQ(leisure->SetGameTime(c.time), c.taken);
        EXPECT_FLOAT_EQ(leisure->GameTime(), c.taken ? c.time : 300);
        // Whatever was asked, a rate row divides by a positive number of steps.
        leisure->Init();
        leisure->SetBallRate("Bomb", 0.5f);
        EXPECT_GT(leisure->ballRatesIncrease[0], 0);
    }
}

TEST_F(Leisure, DrowningNeverEndsTheGameOnlyTheTimeDoes) {
    leisure->SetGameTime(40);
    Start();
    auto* duck = Make<DuckBall>("Duck_1-1", {0, 0});
    duck->SetLifeTime(0.1f);
    Seconds(1);
    EXPECT_TRUE(game->IsRun());
    EXPECT_EQ(leisure->DieDuckCount(), 1);
    EXPECT_EQ(registry->DuckCount(), 0);
    Seconds(38.5f);
    EXPECT_TRUE(game->IsRun());
    Seconds(1);
    EXPECT_FALSE(game->IsRun());
    EXPECT_TRUE(game->IsOver());
    EXPECT_FALSE(leisure->isInit);
}

TEST_F(Leisure, PropDucksComeOnTheirOwnTimerWhenChosen) {
    leisure->SetDuckProp(1);
    Start();
    Seconds(49.5f);
    EXPECT_EQ(CountOf(registry->DuckBalls(), "Duck_Prop"), 0);
    Seconds(1);
    EXPECT_TRUE(RunUntil(*app, [&] { return CountOf(registry->DuckBalls(), "Duck_Prop") == 1; }));
}

TEST_F(Leisure, TheChosenLifeExtensionAndComboWindowApply) {
    leisure->SetDuckLifeTimeExtend(10);
    leisure->SetCombo(0, 3);
    Start();
    EXPECT_FALSE(combo->isHaveRewared);  // no combo reward this game
    auto* duck = Make<DuckBall>("Duck_1-1", {0, 0});
    EXPECT_FLOAT_EQ(duck->CurrentLife(), duck->LifeTime + 10);
    game->MergeDuckRing(Make("Ring_1", {2, 0}), duck);
    EXPECT_FLOAT_EQ(combo->comboTime, 3);
}

}  // namespace
}  // namespace fm::test
