// The registry: creation through the pool, lists and totals, gates, danger counts, removals, the
// whole-pond switches and the combo clearing.
#include <gtest/gtest.h>

#include "PondFixture.h"
#include "data/ObjectPool.h"
#include "engine/Scheduler.h"
#include "game/bodies/BombBall.h"

namespace fm::test {
namespace {

using Registry = PondTest;

// The steps build on one pond, so their order matters: a row holds the totals with the bodies of
// the rows above included. A level-3 duck adds 4 to the rings needed and a level-1 duck adds 1,
// while Ring_2 adds 2 to the rings present.
TEST_F(Registry, CountsDuckLevelsAndTheRingValueNeededAndPresent) {
    struct Step {
        const char* id;
        int duckLevelTotal, needRingCount, ringLevelTotal;
        bool canCreateRing;
    };
    const Step steps[] = {
        {"Duck_3-1", 3, 4, 0, true},
        {"Ring_2", 3, 4, 2, true},
        {"Duck_Prop", 3, 5, 2, true},  // a level-0 duck needs one level-1 ring and adds no level
        {"Ring_2", 3, 5, 4, true},
        {"Ring_1", 3, 5, 5, false},
        {"Duck_1-2", 4, 6, 5, true},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.id);
        Make(s.id, {0, 0}, 0, false);
        EXPECT_EQ(registry->duckLevelTotal, s.duckLevelTotal);
        EXPECT_EQ(registry->needRingCount, s.needRingCount);
        EXPECT_EQ(registry->ringLevelTotal, s.ringLevelTotal);
        // With true, a ring may come while the value present is below the value needed: 4 of 5
        // allows one, 5 of 5 does not, and the last duck raises the need to 6 and opens the gate
        // again.
        EXPECT_EQ(registry->IsCanCreateRing(true), s.canCreateRing);
    }
    EXPECT_EQ(registry->DuckCount(), 3);
    EXPECT_EQ(registry->RingCount(), 3);
    EXPECT_EQ(registry->duckLevelTotalDic.at(0), 1);
    EXPECT_EQ(registry->duckLevelTotalDic.at(3), 1);
    // The level total is 4 by now (3 + 0 + 1). It passes a limit of 5 and fails a limit of 4, so
    // reaching the limit is enough to close the gate.
    EXPECT_TRUE(registry->IsCanCreateDuck(5));
    EXPECT_FALSE(registry->IsCanCreateDuck(4));
    EXPECT_TRUE(registry->IsCanCreateRing(false));  // below the fixed ceiling of 30
}

TEST_F(Registry, RemovalsTakeTheirShareOffAndGiveTheObjectBack) {
    DuckBall* big = Make<DuckBall>("Duck_4-1", {0, 0}, 0, false);
    DuckBall* small = Make<DuckBall>("Duck_1-1", {1, 0}, 0, false);
    RingBall* ring = Make<RingBall>("Ring_3", {2, 0}, 0, false);
    big->SetLifeTime(2);  // drowning stage: counted at danger level 3
    EXPECT_EQ(registry->dangerLevel3Total, 1);
    big->Remove();
    EXPECT_EQ(registry->dangerLevel3Total, 0);
    EXPECT_EQ(registry->duckLevelTotal, 1);
    EXPECT_EQ(registry->needRingCount, 1);
    EXPECT_EQ(registry->duckLevelTotalDic.at(4), 0);  // the entry stays, at 0
    // Reading the body after Remove works because its object is deactivated and kept in the pool
    // under its template id, not destroyed.
    EXPECT_FALSE(big->gameObject()->ActiveSelf());
    EXPECT_EQ(ObjectPool::Instance()->IdleCount("Duck_4-1"), 1u);
    ring->Remove();
    EXPECT_EQ(registry->ringLevelTotal, 0);
    // A second removal of the same body must not take its share off again.
    ring->Remove();
    EXPECT_EQ(registry->ringLevelTotal, 0);
    small->Remove();
    EXPECT_EQ(registry->needRingCount, 0);
    EXPECT_EQ(registry->DuckCount(), 0);
}

TEST_F(Registry, DangerCountsMoveWithEveryChangeAndGateTheAgeing) {
    struct Case {
        int last, now;
        int d1, d2, d3;
    };
    // From a pond with one duck at each of levels 1, 2 and 3.
    const Case cases[] = {
        {-1, 0, 1, 1, 1}, {0, 1, 2, 1, 1}, {1, 2, 0, 2, 1}, {2, 3, 1, 0, 2}, {3, 0, 1, 1, 0}, {3, -1, 1, 1, 0},
    };
    for (const Case& c : cases) {
        // The counters go back to 1 so that no case depends on the one before. The call takes one
        // off the old level and adds one to the new; 0 and -1 have no counter. So 1->2 turns 1, 1,
        // 1 into 0, 2, 1, and 3->-1 lowers level 3 alone.
        registry->dangerLevel1Total = registry->dangerLevel2Total = registry->dangerLevel3Total = 1;
        registry->UpdateDangerLevelCount(c.last, c.now);
        EXPECT_EQ(registry->dangerLevel1Total, c.d1) << c.last << "->" << c.now;
        EXPECT_EQ(registry->dangerLevel2Total, c.d2) << c.last << "->" << c.now;
        EXPECT_EQ(registry->dangerLevel3Total, c.d3) << c.last << "->" << c.now;
    }
    registry->DangerLevel1MaxTotal = 2;
    registry->DangerLevel2MaxTotal = 1;
    registry->DangerLevel3MaxTotal = 1;
    // A duck may age if the next danger level has room. Level 1 is full (2 of 2), level 2 is free
    // (0 of 1) and level 3 is full (1 of 1), so stages 0 and 2 hold while stage 1 goes on. Stage 3
    // has no level after it.
    registry->dangerLevel1Total = 2;
    registry->dangerLevel2Total = 0;
    registry->dangerLevel3Total = 1;
    EXPECT_FALSE(registry->CheckUpdateLifeTime(0));  // level 1 is full: safe ducks hold their life
    EXPECT_TRUE(registry->CheckUpdateLifeTime(1));
    EXPECT_FALSE(registry->CheckUpdateLifeTime(2));
    EXPECT_TRUE(registry->CheckUpdateLifeTime(3));
    EXPECT_TRUE(registry->CheckUpdateLifeTime(-1));
}

TEST_F(Registry, ScreenLimitsByLevelKindAndTheirRandomPick) {
    // Limits of the record: 3 ducks of level 3 stop "Duck_3-*"; bombs and meteorites by count.
    EXPECT_FALSE(registry->IsExceedMaxScreenDuckCount("Duck_3-1"));  // no duck at all yet
    for (int i = 0; i < 3; ++i) Make("Duck_3-1", {static_cast<float>(i), 0}, 0, false);
    // The limit counts the level and not the variant: three Duck_3-1 block Duck_3-2 as well. These
    // ducks stay in the pond, since the random picks further down rely on level 3 being full.
    EXPECT_TRUE(registry->IsExceedMaxScreenDuckCount("Duck_3-2"));
    EXPECT_FALSE(registry->IsExceedMaxScreenDuckCount("Duck_4-1"));
    EXPECT_FALSE(registry->IsExceedMaxScreenDuckCount("Duck_1-1"));  // named in no limit
    EXPECT_FALSE(registry->IsExceedMaxScreenDuckCount("Bomb"));
    std::vector<Ball*> bombs;
    for (int i = 0; i < Config().maxScreenBombTotal; ++i) bombs.push_back(Make("Bomb", {static_cast<float>(i), 2}, 0, false));
    EXPECT_TRUE(registry->IsExceedMaxScreenDuckCount("Bomb"));
    for (Ball* bomb : bombs) bomb->Remove();
    EXPECT_FALSE(registry->IsExceedMaxScreenDuckCount("Meteorite"));

    // -1 means that nothing can be picked, either because the list is empty or because the ids in
    // it are at their limit.
    EXPECT_EQ(registry->GetRandomIdIndex({}), -1);
    EXPECT_EQ(registry->GetRandomIdIndex({"Duck_3-1", "Duck_3-3"}), -1);
    // The result is an index into the list as passed, not into the ids left after filtering, so
    // the one free id gives 1. The pick is random, hence the repeats.
    for (int i = 0; i < 30; ++i) EXPECT_EQ(registry->GetRandomIdIndex({"Duck_3-1", "Duck_1-1", "Duck_3-2"}), 1);
    std::set<int> seen;
    for (int i = 0; i < 60; ++i) seen.insert(registry->GetRandomIdIndex({"Duck_1-1", "Duck_2-1", "Duck_4-1"}));
    EXPECT_EQ(seen, (std::set<int>{0, 1, 2}));
}

TEST_F(Registry, HighlightsReadyRunningDucksOfTheLevelAndLevelZeroForLevelOne) {
    DuckBall* one = Make<DuckBall>("Duck_1-1", {-2, 0}, 0, true, true);
    DuckBall* prop = Make<DuckBall>("Duck_Prop", {0, 0}, 0, true, true);
    DuckBall* two = Make<DuckBall>("Duck_2-1", {2, 0}, 0, true, true);
    // This duck has the right level but starts beyond the right wall and is not ready, which is
    // what keeps its highlight off.
    DuckBall* entering = Make<DuckBall>("Duck_1-2", {5.5f, 0}, 180);
    registry->ShowDucksSelect(1);
    EXPECT_TRUE(one->selectStateImg->ActiveSelf());
    EXPECT_TRUE(prop->selectStateImg->ActiveSelf());
    EXPECT_FALSE(two->selectStateImg->ActiveSelf());
    EXPECT_FALSE(entering->selectStateImg->ActiveSelf());
    registry->HideDucksSelect(1);
    EXPECT_FALSE(one->selectStateImg->ActiveSelf());
    EXPECT_FALSE(prop->selectStateImg->ActiveSelf());
    registry->ShowDucksSelect(2);
    EXPECT_FALSE(prop->selectStateImg->ActiveSelf());
    EXPECT_TRUE(two->selectStateImg->ActiveSelf());
}

TEST_F(Registry, StopAndStartRunTheWholePondAndTheFactorReachesReadyBodies) {
    DuckBall* duck = Make<DuckBall>("Duck_2-1", {0, 0}, 45, true, true);
    RingBall* ring = Make<RingBall>("Ring_1", {2, 2}, 90, true, true);
    registry->StopRun();
    EXPECT_FALSE(duck->IsRun());
    EXPECT_FALSE(ring->IsRun());
    EXPECT_EQ(Velocity(duck).LengthSquared(), 0);
    registry->StartRun();
    EXPECT_EQ(duck->AngleDir(), 45);
    EXPECT_NEAR(Velocity(ring).y, ring->speed, 1e-4);
    game->SetTimeScale(Config().TimeScaleSlow);  // spreads through the registry
    // No frame runs between setting the factor and this check, so the velocity has to be updated
    // within the call itself.
    EXPECT_NEAR(Velocity(ring).y, ring->speed * Config().TimeScaleSlow, 1e-4);
    EXPECT_FLOAT_EQ(duck->currentTimeScale, Config().TimeScaleSlow);
}

TEST_F(Registry, InitAndGameOverEmptyThePondAndInitZeroesTheTotals) {
    Make("Duck_2-1", {0, 0});
    Make("Ring_2", {1, 0});
    registry->GameOver();
    EXPECT_FALSE(registry->IsInit());
    EXPECT_EQ(registry->DuckCount() + registry->RingCount(), 0);
    EXPECT_EQ(registry->needRingCount, 0);
    EXPECT_EQ(registry->ringLevelTotal, 0);
    Make("Duck_3-1", {0, 0})->StopRun();
    registry->needRingCount = 99;  // whatever happened, Init starts from nothing
    registry->Init();
    EXPECT_TRUE(registry->IsInit());
    EXPECT_EQ(registry->DuckCount(), 0);
    // Taking the duck's 4 off 99 would leave 95, so 0 shows that Init sets the total afresh. The
    // level map is emptied too, whereas a plain removal keeps its entry at 0.
    EXPECT_EQ(registry->needRingCount, 0);
    EXPECT_TRUE(registry->duckLevelTotalDic.empty());
    EXPECT_EQ(registry->DangerLevel1MaxTotal, Config().maxDangerLevel1Count);
    EXPECT_EQ(registry->DangerLevel3MaxTotal, Config().maxDangerLevel3Count);
}

TEST_F(Registry, TheComboClearingTakesOneBodyAtATimeIncludingLateArrivals) {
    for (int i = 0; i < 3; ++i) Make("Duck_1-1", {static_cast<float>(i) * 1.5f - 2, 0});
    Make("Ring_1", {0, 3});
    app->GetScheduler().Spawn(registry->ComboReward());
    Frames(1);
    EXPECT_EQ(registry->DuckCount(), 2);  // one removal, then a pause of 0.03 s
    Make("Duck_2-1", {0, -3});            // arrives while the clearing runs
    // The clearing has to look at the lists again after a pause. If it walked a copy taken at the
    // start, the late duck would stay and this wait would run out of its 60 frames.
    ASSERT_TRUE(RunUntil(*app, [&] { return registry->DuckCount() + registry->RingCount() == 0; }, 60));
    EXPECT_EQ(registry->needRingCount, 0);
}

TEST_F(Registry, ATemplateThatCannotBeMadeYieldsNothingAndCountsNothing) {
    // A non-null value that is never dereferenced: it lets the nullptr check show that the
    // creation really wrote its result.
    Ball* made = reinterpret_cast<Ball*>(1);
    bool done = false;
    app->GetScheduler().Spawn(CreateInto("Duck_9-9", Ball::BallType::Duck, game->BallContainer(), &made, &done));
    // The task writes through the addresses of made and done, so nothing may be read from them
    // until done is set.
    ASSERT_TRUE(RunUntil(*app, [&] { return done; }));
    EXPECT_EQ(made, nullptr);
    // A ring template asked for as a duck is given back, not counted as a duck.
    done = false;
    app->GetScheduler().Spawn(CreateInto("Ring_1", Ball::BallType::Duck, game->BallContainer(), &made, &done));
    ASSERT_TRUE(RunUntil(*app, [&] { return done; }));
    EXPECT_EQ(made, nullptr);
    EXPECT_EQ(registry->DuckCount(), 0);
    EXPECT_EQ(registry->needRingCount, 0);
}

}  // namespace
}  // namespace fm::test
