// Ducks: looks, ageing through the danger stages, drowning, life changes, tentacles and rescue rules.
#include <gtest/gtest.h>

#include "PondFixture.h"
#include "engine/Log.h"
#include "engine/gfx/AnimationSet.h"
#include "game/bodies/PropDuckBall.h"
#include "engine/gfx/SwapAnimator.h"

namespace fm::test {
namespace {

using Ducks = PondTest;

// What a duck shows at one moment. StageOf fills it by position, so the order of the fields must
// match the order of the reads there and of the rows in the checkpoint table.
struct Stage {
    bool picture, mark0, mark1, drowning;
};

Stage StageOf(DuckBall* d) {
    return {d->duckImg->ActiveSelf(), d->danger0->ActiveSelf(), d->danger1->ActiveSelf(), d->danger2->ActiveSelf()};
}

TEST_F(Ducks, EveryLookHasItsNormalAndDangerAnimation) {
    for (int look = 1; look <= DuckBall::kLookCount; ++look) {
        auto normal = AnimationSet::Load(DuckBall::DuckAnimKey(look));
        // Looks are numbered from 1, and both keys must load for each number up to kLookCount,
        // since a life may draw any of them. The null checks are ASSERTs because the lines below
        // go through the pointers.
        auto danger = AnimationSet::Load(DuckBall::DuckDangerAnimKey(look));
        ASSERT_NE(normal, nullptr) << look;
        ASSERT_NE(danger, nullptr) << look;
        EXPECT_GE(normal->Find(normal->defaultState)->frames.size(), 2u);
        EXPECT_GE(danger->Find(danger->defaultState)->frames.size(), 2u);
    }
}

TEST_F(Ducks, EachLifeDrawsALookAndPlaysItsAnimations) {
    std::set<int> looks;
    // Each round removes its duck, so the next one begins a new life and draws again. With 12
    // equally likely looks, 40 draws would show 8 or fewer in under one run in 20,000, which is
    // why the final check asks for more than 8 and not for all 12.
    for (int i = 0; i < 40; ++i) {
        DuckBall* duck = Make<DuckBall>("Duck_1-1", {0, 0}, 0, false);
        ASSERT_GE(duck->Index(), 1);
        ASSERT_LE(duck->Index(), 12);
        looks.insert(duck->Index());
        auto* anim = duck->duckImg->GetBehaviour<SwapAnimator>();
        // This compares the sets by pointer, so it relies on Load handing out the same set for the
        // same key.
        EXPECT_EQ(anim->Animation(), AnimationSet::Load(DuckBall::DuckAnimKey(duck->Index())));
        EXPECT_TRUE(duck->duckDangerImg->GetBehaviour<SwapAnimator>()->IsPlaying());
        duck->Remove();
    }
    EXPECT_GT(looks.size(), 8u);
}

TEST_F(Ducks, AgeThroughTheDangerStagesAndDrownReportingOnce) {
    DuckBall* duck = Make<DuckBall>("Duck_1-1", {0, 0}, 0, true, true);
    const GameConfigData& c = Config();
    EXPECT_EQ(duck->DangerLevel(), 0);
    EXPECT_EQ(duck->CurrentLife(), duck->LifeTime);
    struct Checkpoint {
        float life;
        int level;
        Stage stage;
        int d1, d2, d3;
    };
    // The points lie half a second to either side of the configured lines, so overshooting by a
    // frame does not change the stage. They must be in falling order because the loop lets one
    // duck age from each to the next, and neighbouring lines must be more than half a second
    // apart. A duck counts at one danger level at a time, and the last stage swaps the normal
    // picture for the drowning one.
    const Checkpoint points[] = {
        {c.lastLifeTime0 + 0.5f, 0, {true, false, false, false}, 0, 0, 0},
        {c.lastLifeTime0 - 0.5f, 1, {true, true, false, false}, 1, 0, 0},
        {c.lastLifeTime1 - 0.5f, 2, {true, false, true, false}, 0, 1, 0},
        {c.lastLifeTime2 - 0.5f, 3, {false, false, false, true}, 0, 0, 1},
    };
    // The game controller hears of the drowning: in endless mode the game halts.
    for (const Checkpoint& p : points) {
        ASSERT_TRUE(RunUntil(*app, [&] { return duck->CurrentLife() <= p.life; }, 60 * 60)) << p.life;
        SCOPED_TRACE(p.life);
        EXPECT_EQ(duck->DangerLevel(), p.level);
        Stage s = StageOf(duck);
        EXPECT_EQ(s.picture, p.stage.picture);
        EXPECT_EQ(s.mark0, p.stage.mark0);
        EXPECT_EQ(s.mark1, p.stage.mark1);
        EXPECT_EQ(s.drowning, p.stage.drowning);
        EXPECT_EQ(registry->dangerLevel1Total, p.d1);
        EXPECT_EQ(registry->dangerLevel2Total, p.d2);
        EXPECT_EQ(registry->dangerLevel3Total, p.d3);
    }
    ASSERT_TRUE(RunUntil(*app, [&] { return !duck->IsRun(); }, 60 * 5));
    // Not an exact 0: the last frame's step can carry the life below it.
    EXPECT_LE(duck->CurrentLife(), 0);
    EXPECT_FALSE(game->IsRun());   // endless: the drowning halts the game...
    EXPECT_FALSE(game->IsOver());  // ...and waits for the player's choice
    float life = duck->CurrentLife();
    Seconds(1);
    EXPECT_EQ(duck->CurrentLife(), life);  // drowned once: nothing more happens
    EXPECT_EQ(registry->DuckCount(), 1);   // it stays in the pond, stopped
}

TEST_F(Ducks, ReviveAndLifeChangesMoveBackUpThroughTheStages) {
    DuckBall* duck = Make<DuckBall>("Duck_2-1", {0, 0}, 0, true, true);
    // One below the second line must still be above the third for this to be level 2.
    duck->SetLifeTime(Config().lastLifeTime1 - 1);
    EXPECT_EQ(duck->DangerLevel(), 2);
    EXPECT_EQ(registry->dangerLevel2Total, 1);
    duck->UpdateLifeTime(20);  // above the first line in one step
    // The duck jumps from level 2 to 0 without passing level 1, so the count has to come off the
    // level it really left.
    EXPECT_EQ(duck->DangerLevel(), 0);
    EXPECT_EQ(registry->dangerLevel2Total, 0);
    duck->SetLifeTime(1);
    EXPECT_EQ(duck->DangerLevel(), 3);
    // For Revive, -1 asks for the full LifeTime, and other values are taken as the new life: 4.5
    // lands in stage 2. SetLifeTime treats -1 differently and stores it as a life that does not
    // run down.
    duck->Revive(-1);
    EXPECT_EQ(duck->CurrentLife(), duck->LifeTime);
    EXPECT_EQ(duck->DangerLevel(), 0);
    EXPECT_TRUE(duck->duckImg->ActiveSelf());
    EXPECT_FALSE(duck->danger2->ActiveSelf());
    duck->Revive(4.5f);
    EXPECT_EQ(duck->CurrentLife(), 4.5f);
    EXPECT_EQ(duck->DangerLevel(), 2);
}

TEST_F(Ducks, AStageAlreadyShownIsNotEnteredAgain) {
    DuckBall* duck = Make<DuckBall>("Duck_1-1", {0, 0}, 0, true, true);
    duck->SetLifeTime(Config().lastLifeTime0 - 0.1f);
    EXPECT_EQ(registry->dangerLevel1Total, 1);
    // Still inside stage 1. The count follows changes of stage, not calls, so neither this nor the
    // direct update may add to it.
    duck->SetLifeTime(Config().lastLifeTime0 - 1.0f);
    duck->UpdateDangerState(duck->CurrentLife());
    EXPECT_EQ(registry->dangerLevel1Total, 1);
}

TEST_F(Ducks, ALifeOfMinusOneNeverRunsDown) {
    DuckBall* duck = Make<DuckBall>("Duck_1-1", {0, 0}, 0, true, true);
    duck->SetLifeTime(-1);
    Seconds(3);
    EXPECT_EQ(duck->CurrentLife(), -1);
    // As a plain number -1 lies below each danger line, so it must be recognised before the life
    // is compared with them, or the duck would drown at once.
    EXPECT_EQ(duck->DangerLevel(), 0);
}

TEST_F(Ducks, AFullNextStageHoldsTheLifeUntilAPlaceFreesUp) {
    // Set on the registry after its Init, which would put the configured limit back.
    registry->DangerLevel1MaxTotal = 1;
    DuckBall* first = Make<DuckBall>("Duck_1-1", {-2, 0}, 90, true, true);
    DuckBall* second = Make<DuckBall>("Duck_1-2", {2, 0}, 90, true, true);
    first->SetLifeTime(Config().lastLifeTime0 - 0.1f);  // takes the only place at level 1
    float held = second->CurrentLife();
    Seconds(1);
    // The second duck is at level 0 and needs a place at level 1, where 1 of 1 is taken. Its life
    // stands still to the exact value, while the first one waits on level 2 and goes on ageing.
    EXPECT_EQ(second->CurrentLife(), held);
    EXPECT_LT(first->CurrentLife(), Config().lastLifeTime0 - 0.5f);  // a duck at level 1 ages on
    first->Remove();  // rescued: the place frees up
    // Removing the first duck brought the level-1 count to 0, so the gate opens without any call
    // on the second duck.
    Seconds(1);
    EXPECT_LT(second->CurrentLife(), held);
}

TEST_F(Ducks, ATentacleDrainsFasterBlocksEqualRingsAndGoesWithADoubleTap) {
    DuckBall* duck = Make<DuckBall>("Duck_2-1", {0, 0}, 0, true, true);
    RingBall* ring = Make<RingBall>("Ring_2", {3, 5}, 0, true, true);
    RingBall* unive = Make<RingBall>("Ring_Unive", {-3, 5}, 0, true, true);
    EXPECT_TRUE(duck->CheckIsCanMerge(ring));
    duck->ShowTentacle();
    EXPECT_TRUE(duck->tentacle->ActiveSelf());
    // With the tentacle on, a ring of the duck's own level is refused but Ring_Unive still fits.
    EXPECT_FALSE(duck->CheckIsCanMerge(ring));
    EXPECT_TRUE(duck->CheckIsCanMerge(unive));
    float life = duck->CurrentLife();
    Seconds(1);
    // tentacleScaleTime multiplies the drain: in one second the life falls by that many seconds
    // instead of by 1. The tolerance absorbs the rounding to whole frames.
    EXPECT_NEAR(life - duck->CurrentLife(), duck->tentacleScaleTime, 0.05f);

    // Two taps further apart than the double-tap time count as two first taps.
    duck->Click();
    Seconds(Config().doubleClickTime + 0.1f);
    // Too late to complete the first pair, this tap opens a new one. The tap one frame later falls
    // within doubleClickTime and completes it.
    duck->Click();
    EXPECT_TRUE(duck->IsHasTentacle());
    Frames(1);
    duck->Click();
    EXPECT_FALSE(duck->IsHasTentacle());
    EXPECT_FALSE(duck->tentacle->ActiveSelf());
    EXPECT_TRUE(duck->CheckIsCanMerge(ring));
}

TEST_F(Ducks, DrowningTakesTheTentacleAway) {
    DuckBall* duck = Make<DuckBall>("Duck_1-1", {0, 0}, 0, true, true);
    duck->ShowTentacle();
    // A life of 1 is in the drowning stage, and entering that stage is enough to drop the tentacle
    // without a tap.
    duck->SetLifeTime(1);
    EXPECT_FALSE(duck->IsHasTentacle());
}

TEST_F(Ducks, RescueRulesByKind) {
    DuckBall* duck = Make<DuckBall>("Duck_1-1", {-3, 0}, 0, true, true);
    DuckBall* prop = Make<DuckBall>("Duck_Prop", {0, 0}, 0, true, true);
    DuckBall* other = Make<DuckBall>("Duck_1-2", {3, 0}, 0, true, true);
    struct Case {
        const char* ring;
        bool duck, prop;
    };
    // Ring_1 fits both ducks since a level-0 duck is rescued like one of level 1. Ring_2 shows
    // that a higher ring is refused too, and the two Unive rings fit either duck.
    const Case cases[] = {
        {"Ring_1", true, true}, {"Ring_2", false, false}, {"Ring_Unive", true, true}, {"Ring_UniveBig", true, true}};
    for (const Case& c : cases) {
        RingBall* ring = Make<RingBall>(c.ring, {0, 5}, 0, true, true);
        EXPECT_EQ(duck->CheckIsCanMerge(ring), c.duck) << c.ring;
        EXPECT_EQ(prop->CheckIsCanMerge(ring), c.prop) << c.ring;
        ring->Remove();
    }
    EXPECT_FALSE(duck->CheckIsCanMerge(other));  // a duck never takes a duck
    EXPECT_FALSE(duck->CheckIsCanSelect());      // nor can it be lifted
    prop->ShowTentacle();
    RingBall* one = Make<RingBall>("Ring_1", {0, 5}, 0, true, true);
    EXPECT_TRUE(prop->CheckIsCanMerge(one));  // a tentacle does not matter to a prop duck
}

TEST_F(Ducks, RescuingAPropDuckStartsSlowMotion) {
    DuckBall* prop = Make<DuckBall>("Duck_Prop", {0, 0}, 0, true, true);
    // Merge is called directly, without a ring, so the slow motion comes from the duck's side of
    // the rescue.
    prop->Merge();
    EXPECT_TRUE(game->IsTimeScale());
    EXPECT_FLOAT_EQ(game->TimeScale(), Config().TimeScaleSlow);
}

}  // namespace
}  // namespace fm::test
