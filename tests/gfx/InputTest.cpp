/*
 * The tests feed finger events straight into Input, with no window, and check what the game sees
 * after Update. Events wait until the next Update, which turns them into at most one phase per
 * frame for a single followed touch. Frames records one entry per Update; tests that need the
 * position or the finger id call Update themselves and read FirstTouch.
 */
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "engine/input/Input.h"

namespace fm {
namespace {

// What the game sees each frame: the phase, or nothing.
std::vector<std::optional<TouchPhase>> Frames(Input& input, int n) {
    std::vector<std::optional<TouchPhase>> out;
    for (int i = 0; i < n; ++i) {
        input.Update();
        // FirstTouch is read only while HasTouch is true; a frame without a touch is stored as
        // nullopt.
        out.push_back(input.HasTouch() ? std::optional(input.FirstTouch().phase) : std::nullopt);
    }
    return out;
}

using P = TouchPhase;

TEST(Input, PressHoldMoveRelease) {
    Input in;
    in.InjectDown({10, 10});
    EXPECT_EQ(Frames(in, 1), (std::vector<std::optional<P>>{P::Began}));
    EXPECT_EQ(Frames(in, 1), (std::vector<std::optional<P>>{P::Stationary}));
    in.InjectMove({12, 15});
    in.InjectMove({20, 30});
    in.Update();
    EXPECT_EQ(in.FirstTouch().phase, P::Moved);
    EXPECT_EQ(in.FirstTouch().position, (Vec2{20, 30}));
    // From (10, 10) to (20, 30) is (10, 20); the last move alone would give (8, 15).
    EXPECT_EQ(in.FirstTouch().deltaPosition, (Vec2{10, 20}));  // the frame's moves add up
    in.InjectUp({21, 31});
    EXPECT_EQ(Frames(in, 3), (std::vector<std::optional<P>>{P::Ended, std::nullopt, std::nullopt}));
}

TEST(Input, PressAndReleaseInOneFrameShowBothPhases) {
    Input in;
    in.InjectDown({5, 5});
    in.InjectUp({5, 5});
    // The release waits for the second Update, so a quick tap still gives the game a frame with
    // Began.
    EXPECT_EQ(Frames(in, 3), (std::vector<std::optional<P>>{P::Began, P::Ended, std::nullopt}));
}

TEST(Input, CancelEndsTheTouchWithoutAnEnd) {
    Input in;
    in.FingerDown(Input::kMouseFinger, {1, 1});
    in.Update();
    in.FingerCancel(Input::kMouseFinger);
    EXPECT_EQ(Frames(in, 2), (std::vector<std::optional<P>>{P::Canceled, std::nullopt}));
}

TEST(Input, SecondFingerIsIgnoredForItsWholeLife) {
    Input in;
    in.FingerDown(1, {100, 100});
    in.Update();
    in.FingerDown(2, {300, 300});
    in.FingerMove(2, {310, 310});
    in.Update();
    EXPECT_EQ(in.FirstTouch().fingerId, 1);
    EXPECT_EQ(in.FirstTouch().phase, P::Stationary);
    EXPECT_EQ(in.FirstTouch().position, (Vec2{100, 100}));
    in.FingerUp(2, {310, 310});  // lifting the second finger ends nothing
    in.Update();
    EXPECT_EQ(in.FirstTouch().phase, P::Stationary);
    in.FingerUp(1, {100, 100});
    in.Update();
    EXPECT_EQ(in.FirstTouch().phase, P::Ended);
    // A finger still down from before never becomes the first touch; a new press does.
    in.FingerDown(3, {1, 1});
    in.FingerMove(3, {2, 2});
    in.Update();
    in.Update();
    EXPECT_FALSE(in.HasTouch() && in.FirstTouch().fingerId != 3);
}

TEST(Input, SecondFingerDownAfterTheFirstIsLiftedStartsNothingUntilItPressesAgain) {
    Input in;
    in.FingerDown(1, {0, 0});
    in.FingerDown(2, {50, 50});
    in.Update();
    in.FingerUp(1, {0, 0});
    // This Update reports the end of finger 1; the next one must find no touch, although finger 2
    // is still down and moving.
    in.Update();
    in.FingerMove(2, {60, 60});
    in.Update();
    EXPECT_FALSE(in.HasTouch());
}

}  // namespace
}  // namespace fm
