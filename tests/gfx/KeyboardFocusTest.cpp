// The keyboard focus over widgets and the mouse wheel over scroll views, headless.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/ObjectFind.h"
#include "engine/widgets/UiButton.h"
#include "engine/widgets/UiFocus.h"
#include "engine/widgets/UiLayout.h"
#include "engine/widgets/UiScrollView.h"
#include "engine/widgets/UiSlider.h"
#include "gfx/GfxTestApp.h"

namespace fm {
namespace {

using Move = UiFocus::Move;

struct KeyboardFocus : ::testing::Test {
    test::GfxTestApp t;
    GameObject* root = nullptr;

    void Build(const std::string& layout) {
        root = UiLayout::Build(t.scene(), nlohmann::json::parse(layout), "test.json");
        t.Frame(1);
    }
    UiFocus& focus() { return t.ui().Focus(); }
    std::string Focused() {
        UiSelectable* f = focus().Focused(t.ui(), t.scene());
        return f ? f->Object().Name() : "";
    }
    std::string After(Move move) {
        focus().MoveFocus(t.ui(), t.scene(), move);
        return Focused();
    }
    template <class T>
    T* Find(const std::string& name) {
        GameObject* o = FindDescendant(root, name);
        return o ? o->GetBehaviour<T>() : nullptr;
    }
};

// Two rows of two (the second row's right button a little higher, still the same row), one wide button
// under them, and one covered by a picture drawn over it.
constexpr const char* kMenu = R"({"type": "Canvas", "children": [
  {"type": "Button", "name": "TopLeft", "pos": [-250, 400], "size": [300, 150]},
  {"type": "Button", "name": "TopRight", "pos": [250, 400], "size": [300, 150]},
  {"type": "Button", "name": "MidRight", "pos": [250, 130], "size": [300, 150]},
  {"type": "Button", "name": "MidLeft", "pos": [-250, 100], "size": [300, 150]},
  {"type": "Button", "name": "Wide", "pos": [0, -200], "size": [800, 150]},
  {"type": "Button", "name": "Covered", "pos": [0, -600], "size": [300, 150]},
  {"type": "Image", "name": "Cover", "pos": [0, -600], "size": [400, 250]}
]})";

TEST_F(KeyboardFocus, TabGoesInReadingOrderAndWrapsAndTheFirstKeyOnlyShowsIt) {
    Build(kMenu);
    EXPECT_EQ(Focused(), "");
    EXPECT_EQ(After(Move::Next), "TopLeft");  // shown where it is, not moved
    std::vector<std::string> order;
    for (int i = 0; i < 5; ++i) order.push_back(After(Move::Next));
    EXPECT_EQ(order, (std::vector<std::string>{"TopRight", "MidLeft", "MidRight", "Wide", "TopLeft"}));
    EXPECT_EQ(After(Move::Previous), "Wide");
}

TEST_F(KeyboardFocus, ArrowsGoToTheNearestWidgetInTheirDirection) {
    Build(kMenu);
    focus().MoveFocus(t.ui(), t.scene(), Move::Down);
    struct Step {
        Move move;
        const char* to;
    };
    const std::vector<Step> steps = {{Move::Right, "TopRight"}, {Move::Down, "MidRight"}, {Move::Left, "MidLeft"},
                                     {Move::Left, "MidLeft"},   {Move::Down, "Wide"},     {Move::Down, "Wide"},
                                     {Move::Up, "MidLeft"},     {Move::Up, "TopLeft"}};
    for (const Step& s : steps) EXPECT_EQ(After(s.move), s.to);
}

TEST_F(KeyboardFocus, PressTapsTheFocusedWidgetAndATouchHidesTheFocus) {
    Build(kMenu);
    int clicks = 0;
    auto listening = Find<UiButton>("TopRight")->onClick.Add([&] { ++clicks; });
    EXPECT_FALSE(focus().Press(t.ui(), t.scene()));  // nothing shown yet: Enter does nothing
    After(Move::Next);
    After(Move::Next);
    EXPECT_TRUE(focus().Press(t.ui(), t.scene()));
    EXPECT_EQ(clicks, 1);
    t.input().InjectDown(t.Screen({540, 1700}));
    t.Frame(1);
    t.input().InjectUp(t.Screen({540, 1700}));
    t.Frame(1);
    EXPECT_EQ(Focused(), "");
    EXPECT_EQ(After(Move::Next), "TopRight");  // the next key shows it again where it was
}

TEST_F(KeyboardFocus, OnlyReachableWidgetsInScopeTakeIt) {
    Build(kMenu);
    Find<UiButton>("MidLeft")->SetInteractable(false);
    FindDescendant(root, "Wide")->SetActive(false);
    focus().SetScope([](const UiSelectable& w) { return w.Object().Name() != "TopRight"; });
    std::vector<std::string> names;
    for (UiSelectable* w : focus().Reachable(t.ui(), t.scene())) names.push_back(w->Object().Name());
    EXPECT_EQ(names, (std::vector<std::string>{"TopLeft", "MidRight"}));  // Covered lies under a picture
    // A focused widget that goes away hands the focus on.
    After(Move::Next);
    EXPECT_EQ(Focused(), "TopLeft");
    FindDescendant(root, "TopLeft")->SetActive(false);
    t.Frame(1);
    EXPECT_EQ(Focused(), "MidRight");
}

TEST_F(KeyboardFocus, LeftAndRightMoveAFocusedSlider) {
    Build(R"({"type": "Canvas", "children": [
      {"type": "Slider", "name": "Volume", "pos": [0, 200], "size": [600, 60], "value": 0.5},
      {"type": "Button", "name": "Ok", "pos": [0, -200], "size": [300, 150]}]})");
    auto* slider = Find<UiSlider>("Volume");
    float reported = -1;
    auto listening = slider->onValueChanged.Add([&](float v) { reported = v; });
    After(Move::Next);
    After(Move::Right);
    EXPECT_FLOAT_EQ(slider->Value(), 0.6f);
    EXPECT_FLOAT_EQ(reported, 0.6f);
    for (int i = 0; i < 10; ++i) After(Move::Left);
    EXPECT_FLOAT_EQ(slider->Value(), 0.0f);
    EXPECT_EQ(After(Move::Down), "Ok");
}

// A viewport 400 tall over five rows of 150 with 10 between: content 790, offsets 0..390.
constexpr const char* kList = R"({"type": "Canvas", "children": [
  {"type": "ScrollView", "name": "List", "size": [600, 400], "stack": true, "spacing": 10, "children": [
    {"type": "Button", "name": "R0", "anchorMin": [0, 1], "anchorMax": [1, 1], "size": [0, 150]},
    {"type": "Button", "name": "R1", "anchorMin": [0, 1], "anchorMax": [1, 1], "size": [0, 150]},
    {"type": "Button", "name": "R2", "anchorMin": [0, 1], "anchorMax": [1, 1], "size": [0, 150]},
    {"type": "Button", "name": "R3", "anchorMin": [0, 1], "anchorMax": [1, 1], "size": [0, 150]},
    {"type": "Button", "name": "R4", "anchorMin": [0, 1], "anchorMax": [1, 1], "size": [0, 150]}]},
  {"type": "Button", "name": "Below", "pos": [0, -500], "size": [300, 150]}]})";

TEST_F(KeyboardFocus, TheWheelScrollsTheListUnderThePointerWithinItsContent) {
    Build(kList);
    auto* list = Find<UiScrollView>("List");
    EXPECT_TRUE(t.ui().Scroll(t.scene(), {540, 960}, -1));  // towards the player: further down the list
    EXPECT_FLOAT_EQ(list->ScrollOffset(), UiSystem::kWheelStep);
    EXPECT_TRUE(t.ui().Scroll(t.scene(), {540, 960}, -10));
    EXPECT_FLOAT_EQ(list->ScrollOffset(), 390);
    EXPECT_TRUE(t.ui().Scroll(t.scene(), {540, 960}, 2.5f));
    EXPECT_FLOAT_EQ(list->ScrollOffset(), 390 - 2.5f * UiSystem::kWheelStep);
    EXPECT_FALSE(t.ui().Scroll(t.scene(), {540, 460}, -1));  // over the button below: nothing moves
    EXPECT_FLOAT_EQ(list->ScrollOffset(), 390 - 2.5f * UiSystem::kWheelStep);
}

TEST_F(KeyboardFocus, FocusingARowOutsideTheViewportScrollsItIntoView) {
    Build(kList);
    auto* list = Find<UiScrollView>("List");
    std::vector<std::string> order;
    After(Move::Next);
    for (int i = 0; i < 5; ++i) {
        order.push_back(Focused());
        After(Move::Down);
    }
    EXPECT_EQ(order, (std::vector<std::string>{"R0", "R1", "R2", "R3", "R4"}));
    EXPECT_EQ(Focused(), "Below");
    EXPECT_FLOAT_EQ(list->ScrollOffset(), 390);  // R4 brought wholly into view
    t.Frame(1);
    EXPECT_EQ(After(Move::Up), "R4");
    EXPECT_EQ(After(Move::Next), "Below");
    EXPECT_EQ(After(Move::Next), "R0");
    EXPECT_FLOAT_EQ(list->ScrollOffset(), 0);
}

// The ring lies outside the widget, in two bands, white then black, whatever is behind it.
TEST_F(KeyboardFocus, TheRingIsWhiteBesideBlackAroundTheWidget) {
    Build(kMenu);
    After(Move::Next);  // TopLeft: canvas box x 140..440, y 1285..1435; screen (scale 0.5) x 70..220, y 242..317
    uint32_t inside = t.PixelAt(145, 280);
    const int gap = 2, band = 3;  // 4 and 5 canvas units, rounded at half scale
    EXPECT_EQ(t.PixelAt(70 - gap - 1, 280), 0xFFFFFFu);
    EXPECT_EQ(t.PixelAt(70 - gap - band - 1, 280), 0x000000u);
    EXPECT_EQ(t.PixelAt(145, 242 - gap - 1), 0xFFFFFFu);
    EXPECT_EQ(t.PixelAt(145, 242 - gap - band - 1), 0x000000u);
    EXPECT_EQ(t.PixelAt(145, 280), inside);  // the widget itself is not covered
}

}  // namespace
}  // namespace fm
