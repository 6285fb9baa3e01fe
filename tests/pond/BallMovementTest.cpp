// The movement model of every pond body: entering, the two contact rules, select and drag, the
// highlight and the speed factors.
#include <gtest/gtest.h>

#include <cmath>

#include "PondFixture.h"
#include "data/GameData.h"
#include "engine/gfx/Camera.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PhysicsWorld.h"

namespace fm::test {
namespace {

TEST(ContactHeading, FollowsTheAngleRuleAndItsCaseTable) {
    struct Case {
        Vec2 self, other;
        int heading;
    };
    const Case cases[] = {
        {{1, 0}, {2, 0}, 0},        // same line, same side: theta 0, equal y gives offset 0
        {{2, 0}, {1, 0}, 0},
        {{-1, 1}, {1, -1}, 270},    // theta 180, x < x' and y > y' -> +90
        {{1, -1}, {-1, 1}, 450},    // theta 180, x > x' and y < y' -> +270 (the same as 90)
        {{1, 1}, {2, 3}, 191},      // theta 11 (truncated from 11.31), x < x' and y < y' -> +180
        {{2, 3}, {1, 1}, 11},       // x > x' and y > y': "any other case" -> +0
        {{-1, 0}, {0, 1}, 270},     // theta 90, x < x' and y < y' -> +180
        {{1, 0}, {0, 1}, 360},      // theta 90, x > x' and y < y' -> +270
        {{1, 0}, {0, -1}, 90},      // theta 90, x > x' and y > y' -> +0
        {{0, 0}, {1, 1}, 180},      // a body on the centre: theta 0, x < x' and y < y'
        {{3, 2}, {3, 5}, 25},       // equal x counts as "any other case": theta 25.3 truncated
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "(" << c.self.x << "," << c.self.y << ") meets (" << c.other.x << "," << c.other.y << ")");
        EXPECT_EQ(Ball::ContactHeading(c.self, c.other), c.heading);
    }
}

using BallMovement = PondTest;

TEST_F(BallMovement, AnEnteringBodyOnTheCentreLineKeepsItsHeadingAndSpeed) {
    // Born on the right at mid-height, heading straight at the centre.
    Ball* duck = Make("Duck_1-1", {5.5f, 0}, 180);
    Frames(2);
    EXPECT_EQ(duck->AngleDir(), 180);
    EXPECT_FALSE(duck->IsReady());
    Vec2 v = Velocity(duck);
    EXPECT_NEAR(v.x, -duck->initSpeed, 1e-4);
    EXPECT_NEAR(v.y, 0, 1e-4);
}

TEST_F(BallMovement, AnEnteringBodyOffItsBirthHeadingIsReAimedAtTheCentreEveryFrame) {
    // Heading 10 degrees off the line to the centre: re-aimed, while initAngleDir stays.
    Ball* duck = Make("Duck_1-1", {5.5f, 0}, 170);
    for (int frame = 0; frame < 3; ++frame) {
        Frames(1);
        Vec2 toCentre = (Vec2{0, 0} - duck->Position()).Normalized();
        EXPECT_GT(Vec2::Dot(duck->xySpeed, toCentre), std::cos(1.0f * kPi / 180)) << frame;
        EXPECT_EQ(duck->initAngleDir, 170);
    }
}

TEST_F(BallMovement, SlowMotionDoesNotSlowAnEnteringBodyButSlowsAReadyOne) {
    game->SetTimeScale(Config().TimeScaleSlow);
    Ball* entering = Make("Duck_1-1", {5.5f, 0}, 180);
    Ball* ready = Make("Duck_1-1", {0, 3}, 0, true, true);
    Frames(2);
    EXPECT_NEAR(Velocity(entering).Length(), entering->initSpeed, 1e-4);
    EXPECT_NEAR(Velocity(ready).Length(), ready->speed * Config().TimeScaleSlow, 1e-4);
}

// Bodies thrown in, placed by a merge or by the tutorial while the game is halted (a pausing menu) or
// over must not drift: they start with the game.
TEST_F(BallMovement, ABodyMadeWhileTheGameDoesNotRunStaysStillUntilItStarts) {
    for (bool over : {false, true}) {
        game->isRun = false;
        game->isOver = over;
        Ball* thrown = Make("Duck_1-1", {5.5f, 0}, 180);
        Ball* placed = Make("Ring_1", {1, 2}, 45, true, true);
        Vec2 thrownAt = thrown->Position(), placedAt = placed->Position();
        Seconds(2);
        // Swimming would have carried them more than two units; the physics may only nudge them apart.
        EXPECT_LT((thrown->Position() - thrownAt).Length(), 0.1f) << "over " << over;
        EXPECT_LT((placed->Position() - placedAt).Length(), 0.1f) << "over " << over;
        EXPECT_NEAR(Velocity(thrown).Length(), 0, 1e-4) << "over " << over;
        EXPECT_NEAR(Velocity(placed).Length(), 0, 1e-4) << "over " << over;
        game->isOver = false;
        game->GameStart();
        Seconds(1);
        EXPECT_GT((thrown->Position() - thrownAt).Length(), 0.3f) << "over " << over;
        EXPECT_GT((placed->Position() - placedAt).Length(), 0.3f) << "over " << over;
        game->GameStop();
        thrown->Remove();
        placed->Remove();
        Frames(1);
    }
}

TEST_F(BallMovement, ABodyBornOutsideCrossesTheWallAndBecomesReadyOnceFullyInside) {
    Ball* duck = Make("Duck_1-1", {-5.5f, 1}, 0);
    ASSERT_TRUE(RunUntil(*app, [&] { return duck->IsReady(); }, 300));
    EXPECT_TRUE(walls->IsInWall(duck->Position(), duck->Radius()));
    EXPECT_TRUE(duck->inWallCollider->IsInWorld());
    EXPECT_FALSE(duck->outWallCollider->IsInWorld());
    EXPECT_TRUE(duck->handSelectCollider->IsInWorld());
    Frames(1);
    EXPECT_NEAR(Velocity(duck).Length(), duck->speed, 1e-4);
}

TEST_F(BallMovement, AWallReboundFlipsTheDirectionButKeepsTheHeading) {
    Ball* duck = Make("Duck_1-1", {3.8f, 0}, 37, true, true);  // (0.8, 0.6) toward the right wall
    Vec2 before = duck->xySpeed;
    ASSERT_TRUE(RunUntil(*app, [&] { return duck->xySpeed.x < 0; }, 120));
    EXPECT_NEAR(duck->xySpeed.x, -before.x, 1e-6);
    EXPECT_NEAR(duck->xySpeed.y, before.y, 1e-6);
    EXPECT_EQ(duck->AngleDir(), 37);
    EXPECT_NEAR(Velocity(duck).x, -before.x * duck->speed, 1e-4);
    // A pause and resume takes the heading from before the rebound.
    duck->StopRun();
    EXPECT_EQ(Velocity(duck).LengthSquared(), 0);
    duck->StartRun();
    EXPECT_EQ(duck->AngleDir(), 37);
    EXPECT_GT(duck->xySpeed.x, 0);
}

TEST_F(BallMovement, TheFourWallsEachTurnTheirComponent) {
    struct Case {
        Vec2 at;
        int heading;
        Vec2 expectedSign;
    };
    const Case cases[] = {
        {{3.8f, 0}, 0, {-1, 1}},
        {{-3.8f, 0}, 180, {-1, 1}},
        {{0, 7.3f}, 90, {1, -1}},
        {{0, -7.3f}, 270, {1, -1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.heading);
        Ball* duck = Make("Duck_1-1", c.at, c.heading + 20, true, true);
        Vec2 before = duck->xySpeed;
        ASSERT_TRUE(RunUntil(*app, [&] { return duck->xySpeed.x != before.x || duck->xySpeed.y != before.y; }, 120));
        EXPECT_NEAR(duck->xySpeed.x, c.expectedSign.x * before.x, 1e-6);
        EXPECT_NEAR(duck->xySpeed.y, c.expectedSign.y * before.y, 1e-6);
        duck->Remove();
        Frames(1);
    }
}

TEST_F(BallMovement, TwoReadyBodiesMeetingTakeTheirHeadingsFromTheCaseTable) {
    // Head-on along the x axis (directions set exactly, so y stays 0): theta 180, equal y -> both 180.
    Ball* left = Make("Duck_1-1", {-2, 0}, 0, true, true);
    Ball* right = Make("Duck_1-1", {2, 0}, 0, true, true);
    right->UpdateSpeed({-1, 0});
    ASSERT_TRUE(RunUntil(*app, [&] { return left->AngleDir() != 0; }, 300));
    EXPECT_EQ(left->AngleDir(), 180);
    EXPECT_EQ(right->AngleDir(), 180);
}

TEST_F(BallMovement, BodiesOnOneSideOfTheCentreMeetingBothTakeHeadingZero) {
    // (1, 0) and (2, 0) style: the back one waits on the line, the front one runs back into it.
    Ball* back = Make("Duck_1-1", {0.5f, 0}, 0, true, true);
    back->UpdateSpeed({0, 0});
    Ball* front = Make("Duck_1-1", {2.4f, 0}, 0, true, true);
    front->UpdateSpeed({-1, 0});
    ASSERT_TRUE(RunUntil(*app, [&] { return front->xySpeed.x > 0; }, 300));
    EXPECT_EQ(front->AngleDir(), 0);
    EXPECT_EQ(back->AngleDir(), 0);
    EXPECT_EQ(back->xySpeed, (Vec2{1, 0}));
}

TEST_F(BallMovement, AGlancingMeetingGivesEachBodyTheOffsetOfItsSide) {
    // The first passes above and left of the second: offsets 90 and 270, plus theta in [0, 180].
    Ball* upper = Make("Duck_1-1", {-2.5f, 0.4f}, 0, true, true);
    Ball* lower = Make("Duck_1-1", {2.5f, -0.4f}, 180, true, true);
    ASSERT_TRUE(RunUntil(*app, [&] { return upper->AngleDir() != 0; }, 300));
    EXPECT_GE(upper->AngleDir(), 90);
    EXPECT_LE(upper->AngleDir(), 270);
    EXPECT_GE(lower->AngleDir(), 270);
    EXPECT_LE(lower->AngleDir(), 450);
}

TEST_F(BallMovement, AContactWhileStoppedOrHeldChangesNothing) {
    Ball* mover = Make("Duck_1-1", {-2, 3}, 0, true, true);
    Ball* still = Make("Duck_1-1", {0.5f, 3}, 90, true, true);
    still->StopRun();
    ASSERT_TRUE(RunUntil(*app, [&] { return mover->AngleDir() != 0; }, 300));
    EXPECT_EQ(still->AngleDir(), 90);
    EXPECT_EQ(still->xySpeed, (Vec2{0, 0}));
    // A held body has no collider at all: a mover passes through it.
    Ball* held = Make("Ring_1", {0, -3}, 90, true, true);
    held->Select();
    Ball* passer = Make("Duck_1-1", {-2, -3}, 0, true, true);
    Seconds(4);
    EXPECT_EQ(passer->AngleDir(), 0);
    EXPECT_EQ(held->AngleDir(), 90);
}

TEST_F(BallMovement, SelectStopsAndLiftsAndUnSelectResumesTheFormerDirection) {
    RingBall* ring = Make<RingBall>("Ring_2", {0, 0}, 30, true, true);
    Frames(1);
    Vec2 dir = ring->xySpeed;
    ring->Select();
    EXPECT_TRUE(ring->IsSelect());
    EXPECT_EQ(Velocity(ring).LengthSquared(), 0);
    EXPECT_EQ(ring->xySpeed, dir);
    EXPECT_FALSE(ring->inWallCollider->Enabled());
    EXPECT_FALSE(ring->outWallCollider->Enabled());
    EXPECT_FALSE(ring->handSelectCollider->Enabled());
    ring->UnSelect();
    EXPECT_FALSE(ring->IsSelect());
    EXPECT_TRUE(ring->inWallCollider->Enabled());
    EXPECT_FALSE(ring->outWallCollider->Enabled());
    EXPECT_TRUE(ring->handSelectCollider->Enabled());
    EXPECT_NEAR(Velocity(ring).x, dir.x * ring->speed, 1e-4);
    EXPECT_NEAR(Velocity(ring).y, dir.y * ring->speed, 1e-4);
}

// The whole drawn ring stays inside: its picture reaches a little beyond its contact circle.
TEST_F(BallMovement, DraggingFollowsTheFingerButStaysInsideTheWalls) {
    RingBall* ring = Make<RingBall>("Ring_1", {0, 0}, 0, true, true);
    ring->Select();
    Camera& camera = Camera::Main();
    struct Case {
        Vec2 world;
        Vec2 expected;
    };
    const float r = ring->WallRadius();
    EXPECT_GT(r, ring->Radius());
    const Case cases[] = {
        {{1, 2}, {1, 2}},
        {{-4.4f, 0}, {-4.5f + r, 0}},
        {{4.4f, 7.9f}, {4.5f - r, 8 - r}},
        {{-9, -20}, {-4.5f + r, -8 + r}},
    };
    for (const Case& c : cases) {
        ring->UpdateDragPos(camera.WorldToScreen(c.world));
        EXPECT_NEAR(ring->Position().x, c.expected.x, 1e-3);
        EXPECT_NEAR(ring->Position().y, c.expected.y, 1e-3);
    }
}

TEST_F(BallMovement, TheHandCannotHideAHighlightWhileTheSelectGuideIsOn) {
    Ball* duck = Make("Duck_1-1", {0, 0}, 0, true, true);
    GameData::Instance()->isOpenSelectBoot = true;
    duck->UpdateSelectCircleState0(true, true);
    EXPECT_TRUE(duck->selectStateImg->ActiveSelf());
    duck->UpdateSelectCircleState0(false, true);
    EXPECT_TRUE(duck->selectStateImg->ActiveSelf());
    duck->UpdateSelectCircleState0(false, false);
    EXPECT_FALSE(duck->selectStateImg->ActiveSelf());
    GameData::Instance()->isOpenSelectBoot = false;
    duck->UpdateSelectCircleState0(true, true);
    duck->UpdateSelectCircleState0(false, true);
    EXPECT_FALSE(duck->selectStateImg->ActiveSelf());
}

TEST_F(BallMovement, AnOwnSpeedFactorSlowsTheBodyUntilItRunsOut) {
    Ball* duck = Make("Duck_1-1", {0, 0}, 0, true, true);
    duck->UpdateTimeScale(0.25f, 1.0f);
    EXPECT_FLOAT_EQ(duck->currentTimeScale, 0.25f);
    // The movement takes it at the next velocity update.
    EXPECT_NEAR(Velocity(duck).x, duck->speed, 1e-4);
    duck->UpdateTimeScale();
    EXPECT_NEAR(Velocity(duck).x, duck->speed * 0.25f, 1e-4);
    // The pond's own factor does not override a body's own one.
    game->SetTimeScale(Config().TimeScaleSlow);
    EXPECT_FLOAT_EQ(duck->currentTimeScale, 0.25f);
    Seconds(1.1f);
    EXPECT_EQ(duck->timeScale, 1);
    EXPECT_FLOAT_EQ(duck->currentTimeScale, Config().TimeScaleSlow);
}

TEST_F(BallMovement, NothingMovesOrAgesWhileTheGameIsHaltedOrTheComboRewardRuns) {
    DuckBall* duck = Make<DuckBall>("Duck_1-1", {0, 0}, 0, true, true);
    float life = duck->currentLifeTime;
    game->isRun = false;
    Seconds(1);
    EXPECT_EQ(duck->currentLifeTime, life);
    game->isRun = true;
    game->GetGameCombo()->isComboRewarding = true;
    Seconds(1);
    EXPECT_EQ(duck->currentLifeTime, life);
    game->GetGameCombo()->isComboRewarding = false;
    Seconds(1);
    EXPECT_LT(duck->currentLifeTime, life);
}

TEST_F(BallMovement, ARemovedHeldBodyGoesToThePoolAndAReleaseAfterwardsIsHarmless) {
    RingBall* ring = Make<RingBall>("Ring_1", {0, 0}, 0, true, true);
    BallRef ref(ring);
    ring->Select();
    ring->Remove();
    EXPECT_FALSE(ring->gameObject()->ActiveSelf());
    EXPECT_EQ(registry->RingCount(), 0);
    EXPECT_FALSE(ref);
    ring->UnSelect();  // the hand lets go of what it held
    Frames(2);
    // The next life starts clean and is a different life.
    RingBall* again = Make<RingBall>("Ring_1", {1, 1}, 0);
    EXPECT_EQ(again, ring);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(again->IsReady());
    EXPECT_FALSE(again->IsSelect());
    EXPECT_TRUE(again->outWallCollider->Enabled());
    EXPECT_FALSE(again->inWallCollider->Enabled());
}

}  // namespace
}  // namespace fm::test
