// The spawner: its gates, countdowns and waves, what a spawn turns into, and the weighted draws, with a
// fixed seed and small wave records made for each case.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>

#include "PlayFixture.h"
#include "game/waves/WaveData.h"

namespace fm::test {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

class Waves : public PlayTest {
protected:
    static WaveItemData Wave(std::vector<std::string> ids, std::vector<int> counts, int surplus, float minTime,
                             float maxTime) {
        WaveItemData w;
        w.ids = std::move(ids);
        w.idCounts = std::move(counts);
        w.startNextWaveSurplusCount = surplus;
        w.minTime = minTime;
        w.maxTime = maxTime;
        return w;
    }

    // An endless game on `record` from wave `index`, as the game sets the spawner up, plus a duck table.
    void Begin(int index = 0, bool start = true) {
        GameData::Instance()->isGuide = true;
        game->currentGameMode = ConfigData::GameMode::EndlessMode;
        game->GameInit();
        waves->Init(index, &record, 0.5f, true);
        waves->InitBallRate(nullptr);
        waves->InitBallRateIds(nullptr);
        waves->InitRingRateIds(nullptr, nullptr);
        if (start) game->GameStart();
    }

    void DuckTable(std::vector<std::string> ids, std::vector<float> rates) {
        waves->InitBallRate(&rates);
        waves->InitBallRateIds(&ids);
    }

    // Frames until the duck countdown is drawn anew (a due spawn); -1 when none within `max` frames.
    int FramesToNextSpawn(int max = 600) {
        float last = waves->waitCreateDuckTime;
        for (int f = 1; f <= max; ++f) {
            Frames(1);
            if (waves->waitCreateDuckTime > last) return f;
            last = waves->waitCreateDuckTime;
        }
        return -1;
    }

    // Ducks that never drown, so that long runs are not ended by a drowning.
    DuckBall* Immortal(const std::string& id, Vec2 at) {
        auto* duck = Make<DuckBall>(id, at, 90);
        duck->currentLifeTime = -1;
        return duck;
    }

    WaveData record;
};

TEST_F(Waves, TheFirstRingComesOneIntervalAfterTheStartAndOnlyWhileRingsAreNeeded) {
    record.maxScreenDuckLevelTotal = 100;
    record.waveItemDatas = {Wave({"Duck_1-1"}, {1}, 0, 30, 30)};
    record.autoWaveItemDatas = {Wave({"Duck_1-1"}, {1}, 0, 30, 30)};

    // An empty pond needs no ring: the countdown holds.
    Begin();
    Seconds(2);
    EXPECT_EQ(registry->RingCount(), 0);
    EXPECT_FLOAT_EQ(waves->waitCreateRingTime, 0.5f);
    game->GameOver();

    Begin(0, false);
    Immortal("Duck_2-1", {0, 0});  // needs two level-1 rings
    game->GameStart();
    float last = waves->waitCreateRingTime;
    int requested = -1;
    for (int f = 1; f <= 60 && requested < 0; ++f) {
        Frames(1);
        if (waves->waitCreateRingTime > last) requested = f;
        last = waves->waitCreateRingTime;
    }
    EXPECT_NEAR(requested, 30, 1);
    ASSERT_TRUE(RunUntil(*app, [&] { return registry->RingCount() == 1; }, 60));
    EXPECT_EQ(registry->RingBalls().front()->id, Config().ringTemplateDatas.front().id);
    Seconds(3);
    EXPECT_EQ(registry->RingCount(), 2);  // as many as the duck needs, no more
}

TEST_F(Waves, AHeldDuckCountdownResumesWhereItStoppedWhenTheGateOpens) {
    record.maxScreenDuckLevelTotal = 2;
    record.waveItemDatas = {Wave({"Duck_1-1"}, {3}, 0, 2, 2)};
    record.autoWaveItemDatas = {Wave({"Duck_1-1"}, {1}, 0, 2, 2)};
    struct Case {
        const char* gate;
        int ducksInPond;  // while the gate is closed
        std::function<void()> close, open;
    };
    DuckBall* blocker = nullptr;
    const Case cases[] = {
        {"the tutorial in endless mode", 0, [] { GameData::Instance()->isGuide = false; },
         [] { GameData::Instance()->isGuide = true; }},
        {"a full pond", 1, [&] { blocker = Immortal("Duck_2-1", {0, 0}); }, [&] { blocker->Remove(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gate);
        Begin();
        Seconds(0.5f);
        c.close();
        float at = waves->waitCreateDuckTime;
        EXPECT_LE(at, 1.5f + kFrame);
        Seconds(5);
        EXPECT_FLOAT_EQ(waves->waitCreateDuckTime, at);
        EXPECT_EQ(waves->duckCount, 3);
        EXPECT_EQ(registry->DuckCount(), c.ducksInPond);
        c.open();
        Frames(1);
        EXPECT_NEAR(waves->waitCreateDuckTime, at - kFrame, 1e-5f);
        EXPECT_NEAR(FramesToNextSpawn(), (at - kFrame) * 60, 1.01);
        EXPECT_EQ(waves->duckCount, 2);
        Frames(10);  // the spawned duck arrives before the game ends
        game->GameOver();
    }
}

TEST_F(Waves, WavesFollowInOrderAndThenComeFromTheAutoList) {
    record.maxScreenDuckLevelTotal = 100;
    record.waveItemDatas = {
        Wave({"Duck_1-1"}, {2}, 0, 0.5f, 0.5f),
        Wave({"Duck_1-2", "Duck_1-3"}, {1, 1}, 1, 0.5f, 0.5f),
        Wave({"Duck_2-1"}, {1}, 0, 0.5f, 0.5f),
    };
    record.autoWaveItemDatas = {Wave({"Duck_2-2"}, {1}, 0, 0.5f, 0.5f), Wave({"Duck_2-3"}, {1}, 0, 0.5f, 0.5f)};
    Begin();
    EXPECT_EQ(waves->duckCount, 2);
    EXPECT_EQ(waves->waveIndex, 0);

    struct Step {
        int waveIndex;
        bool isAuto;
        int duckCount;  // after the spawn and the wave check of that frame
    };
    // One spawn every 0.5 s. Wave 1 lets wave 2 in while one of its own ducks still waits; that duck is
    // spawned all the same, and the last scripted wave leads on to the auto list.
    const Step steps[] = {{0, false, 1}, {1, false, 2}, {2, false, 2}, {2, false, 1}, {0, true, 1}};
    for (size_t i = 0; i < std::size(steps); ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(FramesToNextSpawn(), 30, 1);
        EXPECT_EQ(waves->isAuto, steps[i].isAuto);
        if (!steps[i].isAuto) {
            EXPECT_EQ(waves->waveIndex, steps[i].waveIndex);
        }
        EXPECT_EQ(waves->duckCount, steps[i].duckCount);
    }
    ASSERT_TRUE(RunUntil(*app, [&] { return registry->DuckCount() == 5; }, 60));
    std::map<std::string, int> spawned;
    for (DuckBall* d : registry->DuckBalls()) spawned[d->id]++;
    EXPECT_EQ(spawned, (std::map<std::string, int>{{"Duck_1-1", 2}, {"Duck_1-2", 1}, {"Duck_1-3", 1}, {"Duck_2-1", 1}}));
    // Auto waves go on for as long as the game lasts.
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(FramesToNextSpawn(), 30, 1);
    EXPECT_TRUE(waves->isAuto);
    EXPECT_EQ(waves->duckCount, 1);
}

TEST_F(Waves, AWaveThatStartsAtOrBelowItsSurplusCallsTheNextOneAtTheFirstFrame) {
    record.maxScreenDuckLevelTotal = 100;
    record.waveItemDatas = {Wave({"Duck_1-1"}, {1}, 1, 3, 3), Wave({"Duck_1-2"}, {4}, 4, 3, 3)};
    record.autoWaveItemDatas = {Wave({"Duck_2-1"}, {2}, 0, 3, 3)};
    struct Case {
        int startIndex;
        bool isAuto;
        int duckCount;
    };
    // From the last scripted wave the next one is already an auto wave; the pool keeps what it had.
    for (Case c : {Case{0, false, 5}, Case{1, true, 6}}) {
        SCOPED_TRACE(c.startIndex);
        Begin(c.startIndex);
        Frames(1);
        EXPECT_EQ(waves->isAuto, c.isAuto);
        EXPECT_EQ(waves->duckCount, c.duckCount);
        EXPECT_EQ(waves->waveIndex, c.isAuto ? 0 : 1);
        game->GameOver();
    }
}

TEST_F(Waves, AnIdWithACountOfZeroAddsNoDuck) {
    record.maxScreenDuckLevelTotal = 100;
    record.waveItemDatas = {Wave({"Duck_1-1", "Duck_1-3", "Duck_1-2", "Duck_2-1"}, {0, 0, 1, 0}, 0, 0.5f, 0.5f)};
    record.autoWaveItemDatas = {Wave({"Duck_2-2"}, {0}, 5, 30, 30)};
    Begin();
    EXPECT_EQ(waves->duckCount, 1);
    ASSERT_GT(FramesToNextSpawn(60), 0);
    Seconds(2);
    ASSERT_EQ(registry->DuckCount(), 1);
    EXPECT_EQ(registry->DuckBalls().front()->id, "Duck_1-2");
}

TEST_F(Waves, WhenEveryPoolEntryIsAtItsLimitNothingIsCreatedAndThePauseIsDrawnAgain) {
    record.maxScreenDuckLevelTotal = 100;
    record.waveItemDatas = {Wave({"Duck_3-2", "Duck_3-3"}, {1, 1}, 0, 1, 2)};
    record.autoWaveItemDatas = {Wave({"Duck_1-1"}, {1}, 0, 1, 2)};
    Begin(0, false);
    std::vector<DuckBall*> threes;
    for (int i = 0; i < Config().maxScreenDuckCountByLevels.front().count; ++i)
        threes.push_back(Immortal("Duck_3-1", {-2.0f + 2.0f * i, 0}));
    game->GameStart();
    ASSERT_GT(FramesToNextSpawn(), 0);
    EXPECT_EQ(waves->duckCount, 2);
    EXPECT_GE(waves->waitCreateDuckTime, 1.0f);
    EXPECT_LE(waves->waitCreateDuckTime, 2.0f);
    Frames(30);
    EXPECT_EQ(registry->DuckCount(), 3);

    threes.front()->Remove();
    ASSERT_GT(FramesToNextSpawn(), 0);
    EXPECT_EQ(waves->duckCount, 1);
}

TEST_F(Waves, WhatASpawnTurnsIntoByTheDuckTable) {
    record.maxScreenDuckLevelTotal = 100;
    record.waveItemDatas = {Wave({"Duck_1-1"}, {5}, 0, 0.5f, 0.5f)};
    record.autoWaveItemDatas = {Wave({"Duck_1-1"}, {1}, 0, 0.5f, 0.5f)};
    struct Case {
        const char* name;
        std::vector<std::string> ids;
        std::vector<float> rates;
        int readyDucks;       // Duck_3-1 in the pond
        bool safeDuck;        // one of them still at danger level 0
        bool poolSpawn;       // the spawn took a duck from the pool
        const char* direct;   // or made this duck outside the pool
    };
    const Case cases[] = {
        // No duck at danger 0: the tentacle changes nothing and the draw is repeated until the pool's turn.
        {"tentacle, nobody to take it", {"Tentacle", ""}, {1, 1}, 2, false, true, nullptr},
        // A tentacle is given but is never the spawn; a table of tentacles alone still ends in a spawn.
        {"tentacle only", {"Tentacle"}, {1}, 2, true, true, nullptr},
        // Every draw refused by the on-screen limit: the redraws are bounded and the pool's duck comes.
        {"refused ids only", {"Duck_3-1"}, {1}, 3, false, true, nullptr},
        // A duck named by the table comes directly and does not move the waves on.
        {"a named duck", {"Duck_2-1"}, {1}, 0, false, false, "Duck_2-1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Begin(0, false);
        DuckTable(c.ids, c.rates);
        for (int i = 0; i < c.readyDucks; ++i) {
            DuckBall* d = Immortal("Duck_3-1", {-2.0f + 2.0f * i, 0});
            if (!(c.safeDuck && i == 0)) d->SetDangerLevel(1);
        }
        game->GameStart();
        ASSERT_GT(FramesToNextSpawn(), 0);
        EXPECT_EQ(waves->duckCount, c.poolSpawn ? 4 : 5);
        int tentacles = 0;
        for (DuckBall* d : registry->DuckBalls()) tentacles += d->IsHasTentacle() ? 1 : 0;
        EXPECT_EQ(tentacles, c.safeDuck ? 1 : 0);
        ASSERT_TRUE(RunUntil(*app, [&] { return registry->DuckCount() == c.readyDucks + 1; }, 60));
        const std::string made = registry->DuckBalls().back()->id;
        EXPECT_EQ(made, c.direct ? c.direct : "Duck_1-1");
        game->GameOver();
    }
}

TEST_F(Waves, ThePropDuckComesOnlyInAutoWavesWithAFullPondAtMostEvery50Seconds) {
    // Level-3 ducks are at their limit, so the pool never adds one, yet 9 of 12 levels leave room.
    record.maxScreenDuckLevelTotal = 12;
    record.waveItemDatas = {Wave({"Duck_3-2"}, {1}, 1, 1, 1)};
    record.autoWaveItemDatas = {Wave({"Duck_3-3"}, {50}, 0, 1, 1)};
    auto props = [&] { return CountOf(registry->DuckBalls(), "Duck_Prop"); };

    Begin(0, false);
    for (int i = 0; i < 3; ++i) Immortal("Duck_3-1", {-2.0f + 2.0f * i, 0});
    game->GameStart();
    Frames(1);
    ASSERT_TRUE(waves->isAuto);
    Seconds(60);
    EXPECT_EQ(props(), 0);  // room in the pond: the timer only grows

    Immortal("Duck_4-1", {0, 3});  // 13 levels: full
    ASSERT_TRUE(RunUntil(*app, [&] { return props() == 1; }, 60));
    EXPECT_LT(waves->autoCreateDuckPropTime, 1.0f);
    for (DuckBall* d : std::vector<DuckBall*>(registry->DuckBalls()))
        if (d->id == "Duck_Prop") d->Remove();
    Seconds(49);
    EXPECT_EQ(props(), 0);
    ASSERT_TRUE(RunUntil(*app, [&] { return props() == 1; }, 90));
    game->GameOver();

    // Scripted waves never bring it, full pond or not.
    record.waveItemDatas = {Wave({"Duck_3-2"}, {5}, 0, 1, 1)};
    Begin(0, false);
    for (int i = 0; i < 3; ++i) Immortal("Duck_3-1", {-2.0f + 2.0f * i, 0});
    Immortal("Duck_4-1", {0, 3});
    game->GameStart();
    Seconds(55);
    EXPECT_FALSE(waves->isAuto);
    EXPECT_EQ(props(), 0);
}

TEST_F(Waves, TheRingTableIsSortedByRateAndDrawnByWeight) {
    StartEndless();
    std::vector<std::string> ids{"Ring_Unive", "", "Ring_2"};
    std::vector<float> rates{3, 1, 2};
    waves->InitRingRateIds(&ids, &rates);
    EXPECT_EQ(waves->ringIDRates, (std::vector<std::string>{"", "Ring_2", "Ring_Unive"}));
    EXPECT_EQ(waves->ringRates, (std::vector<float>{1, 2, 3}));

    Random::Seed(5);
    std::map<std::string, int> drawn;
    const int n = 6000;
    for (int i = 0; i < n; ++i) drawn[waves->GetRingRate()]++;
    EXPECT_NEAR(drawn[""] / double(n), 1 / 6.0, 0.02);
    EXPECT_NEAR(drawn["Ring_2"] / double(n), 2 / 6.0, 0.02);
    EXPECT_NEAR(drawn["Ring_Unive"] / double(n), 3 / 6.0, 0.02);

    // An empty table, and "" drawn from a table, both mean the default ring.
    waves->InitRingRateIds(nullptr, nullptr);
    EXPECT_TRUE(waves->ringIDRates.empty());
    EXPECT_EQ(waves->GetRingRate(), Config().ringTemplateDatas.front().id);
    std::vector<std::string> onlyDefault{""};
    std::vector<float> one{1};
    waves->InitRingRateIds(&onlyDefault, &one);
    waves->CreateRing();
    ASSERT_TRUE(RunUntil(*app, [&] { return registry->RingCount() == 1; }, 60));
    EXPECT_EQ(registry->RingBalls().front()->id, Config().ringTemplateDatas.front().id);
}

TEST(WeightedDraw, EachIndexComesInProportionToItsWeight) {
    struct Case {
        std::vector<float> weights;
        std::vector<double> shares;
    };
    const Case cases[] = {
        {{1, 1, 2}, {0.25, 0.25, 0.5}},
        {{0, 1}, {0, 1}},
        {{5}, {1}},
        {{0, 0}, {1, 0}},  // nothing to choose: the first entry
    };
    for (const Case& c : cases) {
        Random::Seed(17);
        std::vector<int> counts(c.weights.size());
        const int n = 8000;
        for (int i = 0; i < n; ++i) counts[GameData::GetProbability(c.weights)]++;
        for (size_t i = 0; i < counts.size(); ++i)
            EXPECT_NEAR(counts[i] / double(n), c.shares[i], 0.02) << "weights of case " << &c - cases << ", index " << i;
    }
    EXPECT_EQ(GameData::GetProbability({}), 0);
}

TEST_F(Waves, AnEmptyDuckTableMeansTheNextDuckFromThePool) {
    StartEndless();
    EXPECT_TRUE(waves->ballIDRates.empty());
    for (int i = 0; i < 10; ++i) EXPECT_EQ(waves->GetIdRate(), "");
}

}  // namespace
}  // namespace fm::test
