// The walls from the camera, the inside test and the clamp, the side line, and the entry points.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "PondFixture.h"
#include "data/GameData.h"
#include "game/pond/BirthPointControl.h"

namespace fm::test {
namespace {

using Walls = PondTest;

TEST_F(Walls, SitOnTheEdgesOfTheViewAndTheSideLineMovesTopAndBottomInward) {
    EXPECT_NEAR(walls->LeftWallPos().x, -4.5f, 1e-4);
    EXPECT_NEAR(walls->RightWallPos().x, 4.5f, 1e-4);
    EXPECT_NEAR(walls->TopWallPos().y, 8, 1e-4);
    EXPECT_NEAR(walls->DownWallPos().y, -8, 1e-4);
    EXPECT_TRUE(walls->IsInWall({0, 7.2f}, 0.7f));

    walls->OpenWallSideLine();
    EXPECT_TRUE(GameData::Instance()->isOpenWallSideLine);
    EXPECT_NEAR(walls->TopWallPos().y, 8 - 0.64f, 1e-4);
    EXPECT_NEAR(walls->DownWallPos().y, -8 + 0.64f, 1e-4);
    EXPECT_FALSE(walls->IsInWall({0, 7.2f}, 0.7f));  // judged by the new lines at once

    walls->CloseWallSideLine();
    EXPECT_FALSE(GameData::Instance()->isOpenWallSideLine);
    EXPECT_NEAR(walls->TopWallPos().y, 8, 1e-4);
    // Init follows the stored setting.
    GameData::Instance()->isOpenWallSideLine = true;
    walls->Init();
    EXPECT_NEAR(walls->TopWallPos().y, 8 - 0.64f, 1e-4);
}

TEST_F(Walls, TheInsideTestIsStrict) {
    struct Case {
        Vec2 p;
        float r;
        bool inside;
    };
    const Case cases[] = {
        {{0, 0}, 0.5f, true},
        {{-4.0f, 0}, 0.5f, false},   // touching the left wall exactly
        {{-3.99f, 0}, 0.5f, true},
        {{4.0f, 0}, 0.5f, false},
        {{0, 7.5f}, 0.5f, false},
        {{0, -7.49f}, 0.5f, true},
        {{0, 0}, 4.5f, false},       // wider than the pond
    };
    for (const Case& c : cases) EXPECT_EQ(walls->IsInWall(c.p, c.r), c.inside) << c.p.x << "," << c.p.y << " r " << c.r;
}

TEST_F(Walls, TheNearestInsidePlaceClampsEachSideInOrder) {
    struct Case {
        Vec2 p;
        float r;
        Vec2 expected;
    };
    const Case cases[] = {
        {{1, 2}, 0.5f, {1, 2}},                 // inside: unchanged
        {{-6, -9}, 0.5f, {-4.0f, -7.5f}},       // beyond the left and below the bottom: (L + r, D + r)
        {{6, 9}, 0.5f, {4.0f, 7.5f}},
        {{0, 0}, 9.0f, {-4.5f, -1.0f}},         // wider than the pond: the right and top walls win
    };
    for (const Case& c : cases) {
        Vec2 got = walls->GetCloseWallPos(c.p, c.r);
        EXPECT_NEAR(got.x, c.expected.x, 1e-4);
        EXPECT_NEAR(got.y, c.expected.y, 1e-4);
    }
}

TEST_F(Walls, EntryPointsLieJustBeyondOneWallAwayFromTheCorners) {
    for (int i = 0; i < 400; ++i) {
        Vec2 p = walls->GetRandomOutWallPoint();
        bool left = p.x <= -4.5f - 0.5f && p.x >= -4.5f - 2;
        bool right = p.x >= 4.5f + 0.5f && p.x <= 4.5f + 2;
        bool up = p.y >= 8 + 0.5f && p.y <= 8 + 2;
        bool down = p.y <= -8 - 0.5f && p.y >= -8 - 2;
        ASSERT_EQ(left + right + up + down, 1) << p.x << "," << p.y;
        if (left || right) ASSERT_TRUE(p.y >= -6 && p.y <= 6) << p.y;
        else ASSERT_TRUE(p.x >= -2.5f && p.x <= 2.5f) << p.x;
    }
}

TEST_F(Walls, RandomInsidePointsFallBetweenTheirBoundsEvenWhenTheyCross) {
    // On a 9-unit-wide pond the x bounds (left + 5, right - 5) cross; the draw stays between them.
    for (int i = 0; i < 200; ++i) {
        Vec2 p = walls->GetRandomInWallPoint();
        ASSERT_GE(p.x, -0.5f);
        ASSERT_LE(p.x, 0.5f);
        ASSERT_GE(p.y, -3);
        ASSERT_LE(p.y, 3);
    }
}

TEST_F(Walls, ABirthHeadingPointsAtTheCentreTruncatedTowardZero) {
    BirthPointControl* birth = BirthPointControl::Instance();
    struct Case {
        Vec2 p;
        int angle;
    };
    const Case cases[] = {{{5.5f, 0}, 180}, {{-3, -4}, 53}, {{0, 9}, -90}, {{-5.5f, 0}, 0}, {{3, -4}, 126}};
    for (const Case& c : cases) EXPECT_EQ(static_cast<int>(birth->GetMoveAngle(c.p, {0, 0})), c.angle);
    for (int i = 0; i < 50; ++i) {
        int angle = 0;
        Vec2 p = birth->GetPosAndAngle(angle);
        EXPECT_EQ(angle, static_cast<int>(birth->GetMoveAngle(p, {0, 0})));
        EXPECT_FALSE(walls->IsInWall(p, 0));
    }
}

// Whether a ready body rubs against a wall: its edge within `margin` of a wall line while it is not
// leaving that wall (sliding along it, stopped, or pushing into it).
bool PressedAgainstAWall(const WallControl& w, Ball& b, float margin) {
    Vec2 p = b.Position(), v = b.Body()->Velocity();
    float r = b.Radius() + margin;
    constexpr float kLeaving = 0.05f;  // units a second away from the wall
    return (p.x - r < w.LeftWallPos().x && v.x < kLeaving) || (p.x + r > w.RightWallPos().x && v.x > -kLeaving) ||
           (p.y - r < w.DownWallPos().y && v.y < kLeaving) || (p.y + r > w.TopWallPos().y && v.y > -kLeaving);
}

// Bodies thrown in from the entry points, as the spawner throws them, and rings dropped flush against a
// wall at the drag limit, must bounce off the walls and swim on: none may stay pressed against a wall
// (sliding along it or stopped dead) for more than a couple of frames.
TEST_F(Walls, NoThrownOrDroppedBodyStaysPressedAgainstAWall) {
    constexpr float kTouching = 0.02f;  // within the physics contact margin of the wall line
    constexpr int kMostTouchingFrames = 3;
    int thrown = 0, pressed = 0;
    for (int batch = 0; batch < 40; ++batch) {
        const bool rings = batch % 2 == 0;
        std::vector<Ball*> bodies;
        for (int i = 0; i < 20; ++i) {
            Vec2 from = walls->GetRandomOutWallPoint();
            Vec2 to = walls->GetRandomInWallPoint();
            int heading = static_cast<int>(std::atan2(to.y - from.y, to.x - from.x) * 180 / kPi);
            bodies.push_back(Make(rings ? "Ring_" + std::to_string(1 + i % 3) : "Duck_" + std::to_string(1 + i % 3) + "-1",
                                  from, heading));
        }
        // A few rings of each batch are dropped where the drag limit leaves them: flush with a wall.
        for (int i = 0; rings && i < 4; ++i) {
            Vec2 edge = i == 0 ? Vec2{-10, 1} : i == 1 ? Vec2{10, -2} : i == 2 ? Vec2{1, 20} : Vec2{-1, -20};
            Ball* ring = Make("Ring_1", walls->GetCloseWallPos(edge, 0.6f), Random::Range(0, 360), true, true);
            ring->Object().localPosition = walls->GetCloseWallPos(edge, ring->Radius());
            ring->Body()->SetPosition(ring->Object().localPosition);
            bodies.push_back(ring);
        }
        std::vector<int> touching(bodies.size(), 0), worst(bodies.size(), 0);
        for (int frame = 0; frame < 420; ++frame) {
            Frames(1);
            for (size_t i = 0; i < bodies.size(); ++i) {
                Ball* b = bodies[i];
                if (!b->IsReady()) continue;
                touching[i] = PressedAgainstAWall(*walls, *b, kTouching) ? touching[i] + 1 : 0;
                worst[i] = std::max(worst[i], touching[i]);
            }
        }
        for (size_t i = 0; i < bodies.size(); ++i) {
            ++thrown;
            if (worst[i] > kMostTouchingFrames) ++pressed;
            bodies[i]->Remove();
        }
        Frames(2);
    }
    EXPECT_EQ(pressed, 0) << pressed << " of " << thrown << " bodies stayed pressed against a wall";
}

}  // namespace
}  // namespace fm::test
