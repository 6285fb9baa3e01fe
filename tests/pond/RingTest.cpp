// Rings: flying in and landing, the water, lifting, merge rules, absorbing, universal rings and the big
// ring's range circle.
#include <gtest/gtest.h>

#include "PondFixture.h"
#include "data/GameData.h"
#include "engine/Log.h"
#include "game/pond/BallRangeTigger.h"
#include "game/bodies/RingUniveBall.h"
#include "game/bodies/RingUniveBigBall.h"

namespace fm::test {
namespace {

using Rings = PondTest;

// The size falls from 2 to 1 at scaleSpeed per second, so landing takes 1 / scaleSpeed: 1 s at
// speed 1 and 1.25 s at 0.8. The shader's scale is the inverse of the ring's, 0.5 at size 2, and
// both meet at 1.
TEST_F(Rings, AThrownRingFliesAtDoubleSizeAndLandsAfterItsShrinkTime) {
    struct Case {
        float scaleSpeed, landsAfter;
    };
    const Case cases[] = {{1.0f, 1.0f}, {0.8f, 1.25f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scaleSpeed);
        // Inside the walls already, so landing is the only condition left.
        RingBall* ring = Make<RingBall>("Ring_1", {0, 0}, 0);
        ring->InitScale(2, c.scaleSpeed);
        EXPECT_FLOAT_EQ(ring->ringImg->localScale.x, 2);
        EXPECT_FLOAT_EQ(ring->shader->localScale.x, 0.5f);
        // The ring is checked 0.1 s before landing and again 0.05 s after it, which pins the
        // moment to within a few frames.
        Seconds(c.landsAfter - 0.1f);
        EXPECT_FALSE(ring->IsReady());
        EXPECT_GT(ring->ringImg->localScale.x, 1);
        EXPECT_FALSE(ring->waterBg->ActiveSelf());
        Seconds(0.15f);
        EXPECT_TRUE(ring->IsReady());
        EXPECT_FLOAT_EQ(ring->ringImg->localScale.x, 1);
        EXPECT_FLOAT_EQ(ring->shader->localScale.x, 1);
        EXPECT_TRUE(ring->waterBg->ActiveSelf());
        EXPECT_FALSE(ring->shader->ActiveSelf());
        // Clears the centre for the ring of the next case, which starts at the same place.
        ring->Remove();
    }
}

// The left wall is at x = -4.5, so the ring starts outside while still shrinking. Ready needs both
// conditions, in whichever order they come true, so both are checked at the moment it turns ready.
TEST_F(Rings, ARingThrownFromOutsideBecomesReadyOnlyOnceLandedAndInside) {
    RingBall* ring = Make<RingBall>("Ring_2", {-6.0f, 0}, 0);
    ring->InitScale(2, 1);
    ASSERT_TRUE(RunUntil(*app, [&] { return ring->IsReady(); }, 600));
    EXPECT_EQ(ring->scaleSize, 1);
    EXPECT_TRUE(walls->IsInWall(ring->Position(), ring->Radius()));
}

// CheckIsCanSelect is more than a query here: asked about a flying ring, it ends the flight, sets
// the size to 1 and makes the ring ready. The order of the checks around it therefore matters.
TEST_F(Rings, ARingCaughtInFlightLandsAtOnceAndCanBeDragged) {
    RingBall* ring = Make<RingBall>("Ring_1", {-5.5f, 0}, 0);
    ring->InitScale(2, 1);
    // Five frames are about 0.08 s of a shrink that takes a full second, so the ring is surely
    // still in the air.
    Frames(5);
    ASSERT_FALSE(ring->IsReady());
    EXPECT_TRUE(ring->CheckIsCanSelect());
    EXPECT_TRUE(ring->IsReady());
    EXPECT_FLOAT_EQ(ring->ringImg->localScale.x, 1);
    ring->Select();
    EXPECT_FALSE(ring->waterBg->ActiveSelf());
    ring->UnSelect();
    EXPECT_TRUE(ring->waterBg->ActiveSelf());
}

// The first ring is the one lying in the pond and the second the one held over it. Merging needs
// two plain rings of the same level, below the highest. A universal ring is refused as target and
// as held ring, even with its own kind.
TEST_F(Rings, RingMergeRulesBothWays) {
    struct Case {
        const char* target;
        const char* held;
        bool allowed;
    };
    const Case cases[] = {
        {"Ring_1", "Ring_1", true},       {"Ring_3", "Ring_3", true},  // maxLevel - 1
        {"Ring_4", "Ring_4", false},      {"Ring_1", "Ring_2", false},
        {"Ring_Unive", "Ring_Unive", false}, {"Ring_1", "Ring_Unive", false},
        {"Ring_Unive", "Ring_1", false},  {"Ring_UniveBig", "Ring_1", false},
    };
    for (const Case& c : cases) {
        RingBall* target = Make<RingBall>(c.target, {-2, 0}, 0, true, true);
        RingBall* held = Make<RingBall>(c.held, {2, 0}, 0, true, true);
        EXPECT_EQ(target->CheckIsCanMerge(held), c.allowed) << c.target << " <- " << c.held;
        // Both rings leave before the next pair is made, so pairs do not bump into each other at
        // the shared places.
        target->Remove();
        held->Remove();
    }
    DuckBall* duck = Make<DuckBall>("Duck_1-1", {0, 4}, 0, true, true);
    RingBall* ring = Make<RingBall>("Ring_1", {0, -4}, 0, true, true);
    // The question is put to the ring as target, which has to refuse a body that is not a ring.
    EXPECT_FALSE(ring->CheckIsCanMerge(duck));
}

TEST_F(Rings, AnAbsorbedRingDriftsToThePointShrinksAndIsGone) {
    RingBall* ring = Make<RingBall>("Ring_1", {0, 0}, 0, true, true);
    RingBall* other = Make<RingBall>("Ring_1", {0, 4}, 0, true, true);
    ring->BeAbsorb({3, 0}, 1.5f);  // 3 units in 1.5 s: shrinks at 2 per second
    // The point lies straight to the right of the ring, so its heading is 0 degrees.
    EXPECT_EQ(ring->AngleDir(), 0);
    EXPECT_FALSE(ring->CheckIsCanSelect());
    EXPECT_FALSE(ring->CheckIsCanMerge(other));
    Seconds(0.25f);
    // After 0.25 s the size is 1 - 2 * 0.25 = 0.5. One frame changes it by 2 / 60, about 0.033, so
    // the tolerance covers one frame of difference.
    EXPECT_NEAR(ring->gameObject()->localScale.x, 0.5f, 0.04f);
    Seconds(0.3f);
    // At 0.55 s the shrink, which reaches zero after 0.5 s, is over. The ring is then inactive and
    // out of the registry, leaving just the other one.
    EXPECT_FALSE(ring->gameObject()->ActiveSelf());
    EXPECT_EQ(registry->RingCount(), 1);
    // Its next life starts at full size.
    RingBall* again = Make<RingBall>("Ring_1", {0, 0}, 0, true, true);
    // Bodies are reused through the pool, so a leftover shrunken scale or absorb mark would show
    // up here.
    EXPECT_EQ(again->gameObject()->localScale.x, 1);
    EXPECT_FALSE(again->IsBeAbsorb());
}

TEST_F(Rings, TheSelectGuideHighlightsTheDucksAHeldRingFits) {
    // Switched on before the lift, because the highlight is set during Select itself: no frame
    // runs before the checks.
    GameData::Instance()->isOpenSelectBoot = true;
    DuckBall* fits = Make<DuckBall>("Duck_2-1", {-2, 0}, 0, true, true);
    DuckBall* not_ = Make<DuckBall>("Duck_1-1", {2, 0}, 0, true, true);
    RingBall* ring = Make<RingBall>("Ring_2", {0, 4}, 0, true, true);
    ring->Select();
    // The level 2 ring fits the level 2 duck and not the level 1 duck.
    EXPECT_TRUE(fits->selectStateImg->ActiveSelf());
    EXPECT_FALSE(not_->selectStateImg->ActiveSelf());
    ring->UnSelect();
    EXPECT_FALSE(fits->selectStateImg->ActiveSelf());
    // The setting lives in the shared GameData rather than in the fixture, so the test puts it
    // back itself.
    GameData::Instance()->isOpenSelectBoot = false;
}

TEST_F(Rings, TheUniversalRingShowsItsOutlineInThePondAndGrowsWhenLifted) {
    auto* ring = Make<RingUniveBall>("Ring_Unive", {0, 0}, 0, true, true);
    EXPECT_TRUE(ring->IsUniversal());
    EXPECT_TRUE(ring->circle->ActiveSelf());
    ring->Select();
    EXPECT_FALSE(ring->circle->ActiveSelf());
    // The growth is applied to the image, and at once: the checks follow Select and UnSelect
    // without a frame in between.
    EXPECT_FLOAT_EQ(ring->img->localScale.x, ring->scaleValue);
    ring->UnSelect();
    EXPECT_TRUE(ring->circle->ActiveSelf());
    EXPECT_FLOAT_EQ(ring->img->localScale.x, 1);
}

class BigRing : public PondTest {
protected:
    // Lifts the big ring, holds it at `at` long enough for its circle to see what is there, lets go.
    void LiftHoldAndRelease(RingUniveBigBall* big, Vec2 at) {
        // The lift comes first because the range circle is inactive until the ring is held.
        big->Select();
        big->Object().localPosition = at;
        // The circle learns of bodies from the physics steps, so some frames must pass before the
        // release, which acts on what the circle has listed.
        Frames(3);
        big->UnSelect();
    }
};

TEST_F(BigRing, ItsCircleListsReadyDucksOnlyWhileHeld) {
    auto* big = Make<RingUniveBigBall>("Ring_UniveBig", {0, -5}, 0, true, true);
    DuckBall* near = Make<DuckBall>("Duck_1-1", {1, 1}, 90, true, true);
    DuckBall* entering = Make<DuckBall>("Duck_1-2", {-5.0f, 0.5f}, 0);
    Make<DuckBall>("Duck_2-1", {0, 6}, 0, true, true);  // far away
    // The circle is off while the ring lies in the pond, so nothing is collected before the lift.
    EXPECT_FALSE(big->rangeTigger->gameObject()->ActiveSelf());
    big->Select();
    big->Object().localPosition = {0, 0};
    Frames(3);
    // The near duck stands about 1.4 units from where the ring is held, and the one at (0, 6) is
    // well out of reach.
    std::vector<Ball*> inside = big->rangeTigger->balls();
    ASSERT_EQ(inside.size(), 1u);
    EXPECT_EQ(inside[0], near);
    EXPECT_FALSE(big->rangeTigger->Contains(entering));
    // A duck that leaves the circle is taken off the list.
    near->Object().localPosition = {0, 5};
    // Stopped so that it stays five units away and cannot swim back into the circle during the
    // next frames.
    near->StopRun();
    Frames(2);
    EXPECT_TRUE(big->rangeTigger->balls().empty());
}

TEST_F(BigRing, ReleasedOverNothingItStaysAndOverADuckItIsUsedUp) {
    auto* big = Make<RingUniveBigBall>("Ring_UniveBig", {0, -5}, 0, true, true);
    // The capture spans just the first release. It is searched for the whole line, level letter
    // included, that a release without effect writes.
    Log::StartCapture();
    LiftHoldAndRelease(big, {2, -5});
    auto lines = Log::StopCapture();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "I UnSelect"), lines.end());
    EXPECT_TRUE(big->gameObject()->ActiveSelf());
    EXPECT_FALSE(big->rangeTigger->gameObject()->ActiveSelf());
    EXPECT_EQ(registry->RingCount(), 1);

    // Made after the first release so that the pond was empty of ducks then, and stopped so that
    // it is still half a unit from the drop point when the ring is let go.
    Make<DuckBall>("Duck_3-1", {0, 2}, 90, true, true)->StopRun();
    LiftHoldAndRelease(big, {0, 2.5f});
    EXPECT_FALSE(big->gameObject()->ActiveSelf());
    EXPECT_EQ(registry->RingCount(), 0);
}

// Builds the circle and its bodies by hand, without templates, walls or registry, so that the
// filter and the list are tested alone.
TEST(RangeTrigger, CollectsOnlyItsKindsAndNeverItsOwner) {
    auto app = MakeApp();
    LoadDatabase(*app);
    GameObject* owner = app->GetScene().CreateObject("owner");
    owner->AddBehaviour<Rigidbody2D>();
    auto* self = owner->AddBehaviour<RingBall>();
    GameObject* circle = app->GetScene().CreateObject("circle", owner);
    auto* trigger = circle->AddBehaviour<BallRangeTigger>();
    trigger->ballTypes = {Ball::BallType::Duck};
    // The bodies made below are initialised but never made ready, so the circle must not ask for
    // readiness.
    trigger->ballReadyState = false;
    auto* c = circle->AddBehaviour<CircleCollider2D>();
    c->SetRadius(3);
    c->SetLayer("Land");
    c->SetTrigger(true);
    int added = 0, removed = 0;
    // The callbacks are set before StartRun so that no arrival is missed by the counters.
    trigger->OnAddBall([&](Ball*) { ++added; });
    trigger->OnRemoveBall([&](Ball*) { ++removed; });
    trigger->StartRun(self);

    // Takes over a ball created with new: Attach receives it as a unique_ptr, so the object owns
    // it and the returned pointer must not be deleted.
    auto make = [&](const char* name, Ball* ball, Ball::BallType type, Vec2 at) {
        GameObject* o = app->GetScene().CreateObject(name);
        o->localPosition = at;
        o->AddBehaviour<Rigidbody2D>();
        auto* collider = o->AddBehaviour<CircleCollider2D>();
        collider->SetLayer("OutWall");
        // No template fills in the type here, and the circle's filter depends on it, so it is set
        // by hand.
        ball->ballType = type;
        o->Attach(std::unique_ptr<Behaviour>(ball));
        ball->Init(0);
        return ball;
    };
    Ball* duck = make("duck", new DuckBall, Ball::BallType::Duck, {1, 0});
    make("ring", new RingBall, Ball::BallType::Ring, {-1, 0});
    RunFrames(*app, 2);
    ASSERT_EQ(trigger->balls(), std::vector<Ball*>{duck});
    EXPECT_EQ(added, 1);
    // The duck is moved ten units away after the stop, so a circle that was still running would
    // drop it and raise `removed`.
    trigger->StopRun();
    duck->Object().localPosition = {10, 0};
    RunFrames(*app, 2);
    EXPECT_EQ(trigger->balls().size(), 1u);  // a stopped circle keeps its list
    EXPECT_EQ(removed, 0);
    trigger->StartRun(self);
    EXPECT_TRUE(trigger->balls().empty());  // starting empties it
}

}  // namespace
}  // namespace fm::test
