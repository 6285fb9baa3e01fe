#include <gtest/gtest.h>

#include "engine/gfx/Camera.h"

namespace fm {
namespace {

void ExpectNear(Vec2 a, Vec2 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
}

TEST(Camera, PortraitViewIsSixteenTallAndNineWide) {
    Camera c;
    c.SetScreenSize(540, 960);
    EXPECT_FLOAT_EQ(c.ViewHeight(), 16);
    EXPECT_FLOAT_EQ(c.ViewWidth(), 9);
    EXPECT_FLOAT_EQ(c.PixelsPerUnit(), 60);
    c.SetScreenSize(1080, 1080);
    EXPECT_FLOAT_EQ(c.ViewWidth(), 16);  // width follows the aspect, height stays
}

struct Case {
    Vec2 viewport, world, screen;
};

TEST(Camera, ConversionsAgreeInEveryDirection) {
    Camera c;
    c.SetScreenSize(540, 960);
    const Case cases[] = {
        {{0.5f, 0.5f}, {0, 0}, {270, 480}},        // the pond's centre is the middle of the screen
        {{0, 0}, {-4.5f, -8}, {0, 960}},           // bottom left
        {{1, 1}, {4.5f, 8}, {540, 0}},             // top right: screen y points down
        {{1, 0.5f}, {4.5f, 0}, {540, 480}},        // where the right wall goes
        {{0.5f, 0.96f}, {0, 7.36f}, {270, 38.4f}}, // the top wall with the side line open
    };
    for (const auto& k : cases) {
        ExpectNear(c.ViewportToWorld(k.viewport), k.world);
        ExpectNear(c.WorldToViewport(k.world), k.viewport);
        ExpectNear(c.WorldToScreen(k.world), k.screen, 1e-3f);
        ExpectNear(c.ScreenToWorld(k.screen), k.world, 1e-4f);
        ExpectNear(c.ViewportToScreen(k.viewport), k.screen, 1e-3f);
        ExpectNear(c.ScreenToViewport(k.screen), k.viewport);
    }
}

TEST(Camera, MovedCameraShiftsTheWorldButNotTheScreen) {
    Camera c;
    c.SetScreenSize(1080, 1920);
    c.position = {2, -1};
    ExpectNear(c.WorldToScreen({2, -1}), {540, 960}, 1e-3f);
    ExpectNear(c.ViewportToWorld({0, 0}), {-2.5f, -9});
}

}  // namespace
}  // namespace fm
