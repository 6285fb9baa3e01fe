/*
 * These tests check which drawable ends up in front, once by sorting pointers with
 * Drawable::DrawsBefore and otherwise by rendering and reading one pixel. Disc places its circles
 * at the world origin unless told otherwise, so they overlap at the middle of the 540 x 960
 * screen, pixel (270, 480), and the colour there is that of the disc drawn last. PixelAt renders
 * the scene anew on each call, so a change to an object shows in the next read without running a
 * frame.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "GfxTestApp.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/gfx/CircleRenderer.h"
#include "engine/gfx/DrawLayers.h"
#include "engine/gfx/SpriteRenderer.h"

namespace fm {
namespace {

CircleRenderer* Disc(Scene& scene, const char* layer, int order, Color color, Vec2 pos = {0, 0}) {
    auto* d = scene.CreateObject("disc")->AddBehaviour<CircleRenderer>();
    d->Object().localPosition = pos;
    d->SetSortingLayer(layer);
    d->sortingOrder = order;
    d->color = color;
    return d;
}

constexpr Color kRed{1, 0, 0, 1}, kGreen{0, 1, 0, 1}, kBlue{0, 0, 1, 1}, kWhite{1, 1, 1, 1};

TEST(DrawOrder, LayersThenOrderThenCreation) {
    test::GfxTestApp t;
    // Created front to back, so only the sorting can put them right.
    auto* ui = Disc(t.scene(), "Ui", 0, kWhite);
    auto* effect = Disc(t.scene(), "Effect", -5, kBlue);
    auto* handHigh = Disc(t.scene(), "HandObj", 3, kGreen);
    auto* handLow = Disc(t.scene(), "HandObj", 1, kRed);
    auto* gameLate = Disc(t.scene(), "GameObj", 0, kRed);
    auto* gameEarly = gameLate;  // same key as the next one: creation decides
    auto* gameSecond = Disc(t.scene(), "GameObj", 0, kGreen);
    std::vector<Drawable*> list{ui, effect, handHigh, handLow, gameSecond, gameEarly};
    // The list starts with gameSecond ahead of gameEarly, and std::sort does not keep the order of
    // equal elements, so DrawsBefore itself has to break the tie by creation.
    std::sort(list.begin(), list.end(), Drawable::DrawsBefore);
    EXPECT_EQ(list, (std::vector<Drawable*>{gameEarly, gameSecond, handLow, handHigh, effect, ui}));
}

TEST(DrawOrder, TheFrontMostColourIsWhatTheScreenShows) {
    struct Case {
        const char* layerA;
        int orderA;
        const char* layerB;
        int orderB;
        uint32_t expected;  // A is red, B is green
    };
    // The first two cases give the lower layer the higher order, so they fail if the order is
    // compared before the layer.
    const Case cases[] = {
        {"HandObj", 0, "GameObj", 10, 0xFF0000},
        {"GameObj", 0, "Effect", -10, 0x00FF00},
        {"Effect", 2, "Effect", 1, 0xFF0000},
        {"Ui", 0, "Ui", 0, 0x00FF00},  // a tie: the later one is on top
    };
    for (const auto& c : cases) {
        // Each case gets its own app, or the discs of the case before would still lie at the same
        // spot.
        test::GfxTestApp t;
        Disc(t.scene(), c.layerA, c.orderA, kRed);
        Disc(t.scene(), c.layerB, c.orderB, kGreen);
        EXPECT_EQ(t.PixelAt(270, 480), c.expected) << c.layerA << c.orderA << " vs " << c.layerB << c.orderB;
    }
}

TEST(DrawOrder, HiddenObjectsAndDisabledDrawablesAreNotDrawn) {
    test::GfxTestApp t;
    Disc(t.scene(), "GameObj", 0, kRed);
    auto* top = Disc(t.scene(), "GameObj", 1, kGreen);
    top->Object().SetActive(false);
    EXPECT_EQ(t.PixelAt(270, 480), 0xFF0000u);
    top->Object().SetActive(true);
    top->SetEnabled(false);
    EXPECT_EQ(t.PixelAt(270, 480), 0xFF0000u);
    top->SetEnabled(true);
    EXPECT_EQ(t.PixelAt(270, 480), 0x00FF00u);
}

TEST(DrawOrder, UnknownLayerNameIsLoggedAndDrawsOnThePondLayer) {
    Log::StartCapture();
    EXPECT_EQ(DrawLayers::IndexOf("Water"), 0);
    auto lines = Log::StopCapture();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("Water"), std::string::npos);
}

TEST(Sprite, TakesPositionRotationScaleAndTintFromItsObject) {
    test::GfxTestApp t;
    GameObject* parent = t.scene().CreateObject("parent");
    parent->localPosition = {2, 0};
    auto* s = t.scene().CreateObject("sprite", parent)->AddBehaviour<SpriteRenderer>();
    s->SetPicture("Assets/Art/ui/toggle_bg.svg");  // 80 x 80: 0.8 world units
    s->color = {0, 1, 0, 1};
    // Centre of the picture at world (2, 0) = screen (390, 480); the box is white, tinted green.
    EXPECT_EQ(t.PixelAt(390, 480), 0x00FF00u);
    EXPECT_NE(t.PixelAt(270, 480), 0x00FF00u);
    // Scaled up 3 times by the parent it reaches 1.2 units (72 px) from its centre.
    EXPECT_NE(t.PixelAt(390 + 45, 480), 0x00FF00u);
    // Unscaled, the picture reaches 0.4 units from its centre, 24 px at 60 px per unit, so the
    // point 45 px away is outside it until the parent's scale of 3 applies.
    parent->localScale = {3, 3};
    EXPECT_EQ(t.PixelAt(390 + 45, 480), 0x00FF00u);
    s->color.a = 0;
    EXPECT_NE(t.PixelAt(390, 480), 0x00FF00u);
}

}  // namespace
}  // namespace fm
