/*
 * Builds widget trees from JSON layouts, plays touches on them and checks the resulting clicks,
 * values, boxes and errors. In the fixture, Build makes the tree and runs a frame so that it is
 * laid out and started, Find picks a behaviour by object name, and the touch helpers inject an
 * event at a canvas point and run the frame that handles it. Tests keep the Connection of a
 * listener for as long as they count its calls. The tests of faulty or oversized layouts use apps
 * of their own, and the last test turns drawing off to see whether touches still meet up-to-date
 * boxes.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>

#include <string>
#include <vector>

#include "GfxTestApp.h"
#include "engine/GameObject.h"
#include "engine/JsonReader.h"
#include "engine/Log.h"
#include "engine/widgets/UiButton.h"
#include "engine/widgets/UiCanvas.h"
#include "engine/ObjectFind.h"
#include "engine/widgets/UiImage.h"
#include "engine/widgets/UiLayout.h"
#include "engine/widgets/UiRect.h"
#include "engine/widgets/UiScrollView.h"
#include "engine/widgets/UiSlider.h"
#include "engine/widgets/UiToggle.h"
#include "engine/widgets/UiToggleGroup.h"

namespace fm {
namespace {

using json = nlohmann::json;

// The test framework makes a new fixture for every test, so each one starts with its own app and
// an empty scene.
struct WidgetFixture : ::testing::Test {
    test::GfxTestApp t;

    // The layout text must be valid JSON, or parse throws before any widget is made. Touches and
    // box checks rely on the frame run here.
    GameObject* Build(const std::string& layout) {
        GameObject* root = UiLayout::Build(t.scene(), json::parse(layout), "test.json");
        t.Frame(1);  // layout and Start
        return root;
    }
    // Gives null when no object of that name is found under root. The tests use the result
    // unchecked, so a name must match the layout.
    template <class T>
    T* Find(GameObject* root, const std::string& name) {
        GameObject* o = FindDescendant(root, name);
        return o ? o->GetBehaviour<T>() : nullptr;
    }
    // Touches at canvas points, one event per frame.
    void Down(Vec2 c) {
        // Points are given in canvas units and the input takes window positions, hence the
        // conversion. The frame that follows lets the widgets see this event before the next one
        // is injected.
        t.input().InjectDown(t.Screen(c));
        t.Frame(1);
    }
    void Move(Vec2 c) {
        t.input().InjectMove(t.Screen(c));
        t.Frame(1);
    }
    void Up(Vec2 c) {
        t.input().InjectUp(t.Screen(c));
        t.Frame(1);
    }
    void Tap(Vec2 c) {
        Down(c);
        Up(c);
    }
};

// Positions count from the canvas centre, (540, 960), with y upwards. Back therefore covers x 340
// to 740 and Front x 440 to 840, both at y 860 to 1060, and they overlap from 440 to 740. Many
// touch points below rest on these numbers.
constexpr const char* kButtons = R"({"type": "Canvas", "children": [
  {"type": "Button", "name": "Back", "pos": [0, 0], "size": [400, 200]},
  {"type": "Button", "name": "Front", "pos": [100, 0], "size": [400, 200]},
  {"type": "Image", "name": "Blocker", "pos": [0, -600], "size": [400, 200]},
  {"type": "Text", "name": "Label", "text": "hi", "pos": [0, 600], "size": [400, 200]}
]})";

TEST_F(WidgetFixture, TopMostWidgetGetsTheTouchAndTakesItFromThePond) {
    GameObject* root = Build(kButtons);
    std::vector<std::string> clicks;
    std::vector<Connection> listening;
    // The name is captured by value because the loop variable is gone when a click comes, while
    // clicks outlives the listeners' use and is shared by reference.
    for (const char* name : {"Back", "Front"}) listening.push_back(Find<UiButton>(root, name)->onClick.Add([&clicks, name] { clicks.push_back(name); }));
    struct Case {
        Vec2 at;
        std::vector<std::string> clicks;
        bool taken;
    };
    const Case cases[] = {
        {{540 + 50, 960}, {"Front"}, true},    // both overlap here: the later sibling is on top
        {{540 - 180, 960}, {"Back"}, true},    // only the back one
        {{540, 360}, {}, true},                // an image takes the touch though nothing reacts
        {{540, 1560}, {}, false},              // text lets it through
        {{100, 100}, {}, false},               // nothing there
    };
    for (const auto& c : cases) {
        // The listeners stay for all cases, so the clicks of the case before have to go.
        clicks.clear();
        Down(c.at);
        // Checked while the finger is still down: the pond must know at once that a touch is not
        // its own, even where no click will follow.
        EXPECT_EQ(t.input().TouchTakenByUi(), c.taken) << c.at.x << "," << c.at.y;
        Up(c.at);
        EXPECT_EQ(t.input().TouchTakenByUi(), c.taken);  // still marked in the frame it ends
        EXPECT_EQ(clicks, c.clicks) << c.at.x << "," << c.at.y;
    }
}

TEST_F(WidgetFixture, HigherCanvasIsOnTopWhateverTheCreationOrder) {
    // The popup is made first, so if creation order decided, the menu would lie on top and take
    // the tap.
    GameObject* popup = Build(R"({"type": "Canvas", "order": 10, "children": [{"type": "Button", "name": "Ok", "size": [300, 300]}]})");
    GameObject* menu = Build(R"({"type": "Canvas", "order": 0, "children": [{"type": "Button", "name": "Play", "size": [300, 300]}]})");
    int ok = 0, play = 0;
    std::vector<Connection> listening;
    listening.push_back(Find<UiButton>(popup, "Ok")->onClick.Add([&] { ++ok; }));
    listening.push_back(Find<UiButton>(menu, "Play")->onClick.Add([&] { ++play; }));
    Tap({540, 960});
    EXPECT_EQ(ok, 1);
    EXPECT_EQ(play, 0);
    // A hidden canvas must let touches through to the one below, although its order is higher.
    popup->SetActive(false);
    Tap({540, 960});
    EXPECT_EQ(play, 1);
}

TEST_F(WidgetFixture, ButtonClicksOnlyWhenReleasedOnItAndWhileInteractable) {
    GameObject* root = Build(kButtons);
    auto* back = Find<UiButton>(root, "Back");
    int clicks = 0;
    std::vector<Connection> listening;
    listening.push_back(back->onClick.Add([&] { ++clicks; }));
    // x 400 is inside Back but left of Front, which starts at 440, so the touch reaches Back
    // alone.
    Down({400, 960});
    EXPECT_TRUE(back->IsPressed());
    EXPECT_EQ(Find<UiImage>(root, "Back")->color, back->pressedColor);
    // The press has to end here even without a click, or the button would keep its pressed colour.
    Up({400, 1500});  // released elsewhere
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(Find<UiImage>(root, "Back")->color, back->normalColor);
    back->SetInteractable(false);
    Tap({400, 960});
    EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(t.input().TouchTakenByUi());  // a disabled button still shields the pond
    EXPECT_EQ(Find<UiImage>(root, "Back")->color, back->disabledColor);
    back->SetInteractable(true);
    Tap({400, 960});
    // Exactly one click: the tap made while the button was disabled must not be caught up on.
    EXPECT_EQ(clicks, 1);
}

TEST_F(WidgetFixture, ListenerMayDestroyItsOwnButton) {
    GameObject* root = Build(kButtons);
    auto* front = Find<UiButton>(root, "Front");
    std::vector<Connection> listening;
    // The button is destroyed while its own onClick is still calling listeners, so neither the
    // signal nor the button may rely on the object after the call.
    listening.push_back(front->onClick.Add([&] { t.scene().Destroy(&front->Object()); }));
    // x 640 lies in both buttons. The first tap goes to Front, and once that is gone the same
    // point belongs to Back.
    Tap({640, 960});
    Tap({640, 960});  // now the back button is under the touch; nothing breaks
    EXPECT_EQ(FindDescendant(root, "Front"), nullptr);
}

TEST_F(WidgetFixture, SettingASliderValueCallsItsCallbackAsIfMoved) {
    GameObject* root = Build(R"({"type": "Canvas", "children": [
      {"type": "Slider", "name": "Volume", "size": [800, 40], "value": 0.25, "handle": "x.svg"}]})");
    auto* slider = Find<UiSlider>(root, "Volume");
    std::vector<float> values;
    std::vector<Connection> listening;
    listening.push_back(slider->onValueChanged.Add([&](float v) { values.push_back(v); }));
    EXPECT_FLOAT_EQ(slider->FillImage()->FillAmount(), 0.25f);
    slider->SetValue(0.5f);
    slider->SetValue(0.5f);  // no change, no call
    // The value is limited to the slider's range before listeners hear of it, so they get 1 and
    // not 7.
    slider->SetValue(7);
    EXPECT_EQ(values, (std::vector<float>{0.5f, 1.0f}));
    EXPECT_FLOAT_EQ(slider->FillImage()->FillAmount(), 1.0f);
    // The handle is placed by its anchor, which holds the value as a share of the slider's width.
    EXPECT_FLOAT_EQ(Find<UiRect>(root, "Handle")->anchorMin.x, 1.0f);
    values.clear();
    // Puts the slider back to 0 silently, so that the touch below is a real change and values
    // holds the drag alone.
    slider->SetValueWithoutNotify(0);
    EXPECT_TRUE(values.empty());
    // The slider spans canvas x 140..940: a touch at 340 is a quarter, dragging to 740 three quarters.
    Down({340, 960});
    // (340 - 140) / 800 is 0.25 and (740 - 140) / 800 is 0.75. The 10 units of vertical movement
    // must not matter.
    Move({740, 970});
    Up({740, 970});
    // Press and move make one call apiece. The release is at the same place as the last move, so
    // it adds none.
    ASSERT_EQ(values.size(), 2u);
    EXPECT_NEAR(values[0], 0.25f, 1e-3f);
    EXPECT_NEAR(values[1], 0.75f, 1e-3f);
}

// B and C are both on in the layout, a state the group has to settle at start.
constexpr const char* kToggles = R"({"type": "Canvas", "children": [
  {"type": "ToggleGroup", "name": "Group", "size": [1000, 100], "children": [
    {"type": "Toggle", "name": "A", "group": "Group", "pos": [-300, 0], "size": [200, 100]},
    {"type": "Toggle", "name": "B", "group": "Group", "pos": [0, 0], "size": [200, 100], "isOn": true},
    {"type": "Toggle", "name": "C", "group": "Group", "pos": [300, 0], "size": [200, 100], "isOn": true}]}]})";

TEST_F(WidgetFixture, ToggleGroupKeepsExactlyOneOn) {
    GameObject* root = Build(kToggles);
    auto* a = Find<UiToggle>(root, "A");
    auto* b = Find<UiToggle>(root, "B");
    auto* c = Find<UiToggle>(root, "C");
    auto* group = Find<UiToggleGroup>(root, "Group");
    auto onCount = [&] { return group->ActiveToggles().size(); };
    EXPECT_EQ(onCount(), 1u);  // two were on at start: the first stays
    EXPECT_TRUE(b->IsOn());
    std::vector<std::string> changes;
    std::vector<Connection> listening;
    listening.push_back(a->onValueChanged.Add([&](bool on) { changes.push_back(std::string("A") + (on ? "+" : "-")); }));
    listening.push_back(b->onValueChanged.Add([&](bool on) { changes.push_back(std::string("B") + (on ? "+" : "-")); }));
    // A is centred 300 left of the canvas centre, at x 240.
    Tap({540 - 300, 960});
    EXPECT_TRUE(a->IsOn());
    EXPECT_FALSE(b->IsOn());
    EXPECT_EQ(onCount(), 1u);
    // The old toggle reports off before the new one reports on, so a listener that reacts to the
    // plus sign finds the other already cleared.
    EXPECT_EQ(changes, (std::vector<std::string>{"B-", "A+"}));
    Tap({540 - 300, 960});  // clicking the one that is on keeps it on
    EXPECT_TRUE(a->IsOn());
    // The result tells whether the toggle is on after the call, and the group refuses to lose its
    // last one.
    EXPECT_FALSE(a->SetIsOn(false));
    // Setting a toggle from code must switch the others off just as a tap does.
    c->SetIsOn(true);
    EXPECT_EQ(group->FirstActiveToggle(), c);
    EXPECT_EQ(onCount(), 1u);
    // The checkmark is a child object that is shown or hidden with the state, so it is checked
    // apart from IsOn.
    EXPECT_FALSE(FindDescendant(&a->Object(), "Checkmark")->ActiveSelf());
    EXPECT_TRUE(FindDescendant(&c->Object(), "Checkmark")->ActiveSelf());
}

TEST_F(WidgetFixture, GroupWithNoneOnSwitchesTheFirstOn) {
    GameObject* root = Build(R"({"type": "Canvas", "children": [
      {"type": "ToggleGroup", "name": "G", "children": [
        {"type": "Toggle", "name": "A", "group": "G"}, {"type": "Toggle", "name": "B", "group": "G"}]}]})");
    // Neither toggle asks to be on, so the group makes its choice in the frame that Build runs.
    EXPECT_TRUE(Find<UiToggle>(root, "A")->IsOn());
    EXPECT_FALSE(Find<UiToggle>(root, "B")->IsOn());
}

// A viewport 400 tall over five rows of 150 with 10 between: content 790, offsets 0..390.
constexpr const char* kList = R"({"type": "Canvas", "children": [
  {"type": "ScrollView", "name": "List", "size": [600, 400], "stack": true, "spacing": 10, "children": [
    {"type": "Button", "name": "R0", "anchorMin": [0, 1], "anchorMax": [1, 1], "size": [0, 150]},
    {"type": "Image", "name": "R1", "anchorMin": [0, 1], "anchorMax": [1, 1], "size": [0, 150]},
    {"type": "Image", "name": "R2", "anchorMin": [0, 1], "anchorMax": [1, 1], "size": [0, 150]},
    {"type": "Image", "name": "R3", "anchorMin": [0, 1], "anchorMax": [1, 1], "size": [0, 150]},
    {"type": "Button", "name": "R4", "anchorMin": [0, 1], "anchorMax": [1, 1], "size": [0, 150]}]}]})";

TEST_F(WidgetFixture, ScrollViewStaysWithinItsContent) {
    GameObject* root = Build(kList);
    auto* list = Find<UiScrollView>(root, "List");
    // Five rows of 150 and four gaps of 10 make 790. Less the viewport of 400, that leaves 390 to
    // scroll.
    EXPECT_FLOAT_EQ(list->ContentHeight(), 790);
    EXPECT_FLOAT_EQ(list->ViewportHeight(), 400);
    EXPECT_FLOAT_EQ(list->MaxOffset(), 390);
    list->ScrollToBottom();
    EXPECT_FLOAT_EQ(list->ScrollOffset(), 390);
    // The normalized position runs against the offset: it is 0 at the bottom, where the offset is
    // largest.
    EXPECT_FLOAT_EQ(list->NormalizedPosition(), 0);
    list->SetScrollOffset(5000);
    EXPECT_FLOAT_EQ(list->ScrollOffset(), 390);
    list->ScrollToTop();
    EXPECT_FLOAT_EQ(list->ScrollOffset(), 0);
    list->SetScrollOffset(-20);
    EXPECT_FLOAT_EQ(list->ScrollOffset(), 0);
    // Hiding rows shrinks the content; the offset follows at the next layout.
    list->ScrollToBottom();
    FindDescendant(root, "R4")->SetActive(false);
    FindDescendant(root, "R3")->SetActive(false);
    // Three rows and two gaps make 470, so 70 is left to scroll. The old offset of 390 is then too
    // large and has to be pulled back.
    t.Frame(1);
    EXPECT_FLOAT_EQ(list->MaxOffset(), 70);
    EXPECT_FLOAT_EQ(list->ScrollOffset(), 70);
}

TEST_F(WidgetFixture, DraggingScrollsAndAFlingGlidesButNeverPastTheEnd) {
    GameObject* root = Build(kList);
    auto* list = Find<UiScrollView>(root, "List");
    int clicks = 0;
    std::vector<Connection> listening;
    listening.push_back(Find<UiButton>(root, "R0")->onClick.Add([&] { ++clicks; }));
    // Press on the first row (a button) and drag up: the list scrolls, the button does not click.
    Down({540, 1080});
    // Four moves of 30 make 120, and the content follows the finger one to one. The press at y
    // 1080 is on R0, which covers 1010 to 1160.
    for (int i = 1; i <= 4; ++i) Move({540, 1080.0f + 30 * i});
    EXPECT_NEAR(list->ScrollOffset(), 120, 1e-3f);
    Up({540, 1200});
    EXPECT_EQ(clicks, 0);
    // A positive velocity means a growing offset, the same direction as the drag.
    EXPECT_GT(list->Velocity(), 0);
    float previous = list->ScrollOffset();
    t.Frame(10);
    EXPECT_GT(list->ScrollOffset(), previous);  // inertia carries it on
    t.Frame(300);
    EXPECT_LE(list->ScrollOffset(), 390);
    // Compared with exactly 0, so the glide has to come to rest and not just become very slow.
    EXPECT_EQ(list->Velocity(), 0);
    // A drag far beyond the end stops at the end.
    Down({540, 960});
    Move({540, 1000});
    // A single jump of 900 units, more than the whole range, shows that a drag is limited within
    // one step and not just over time.
    Move({540, 1900});
    EXPECT_FLOAT_EQ(list->ScrollOffset(), 390);
    Up({540, 1900});
}

TEST_F(WidgetFixture, RowsOutsideTheViewportTakeNoTouches) {
    GameObject* root = Build(kList);
    int clicks = 0;
    std::vector<Connection> listening;
    listening.push_back(Find<UiButton>(root, "R4")->onClick.Add([&] { ++clicks; }));
    // R4 lies below the viewport (its top is 640 under the list's top, the viewport is 400 tall).
    Tap({540, 1160 - 640 - 75});
    // The tap is at y 445, the middle of R4 as it would be without the viewport. Neither a click
    // nor a taken touch may result, so that hidden rows do not block what is visible there.
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(t.input().TouchTakenByUi());
    Find<UiScrollView>(root, "List")->ScrollToBottom();
    // The rows take their new places in this frame. R4 then covers y 760 to 910, and its middle is
    // 835.
    t.Frame(1);
    Tap({540, 760 + 75});  // now at the bottom of the viewport
    EXPECT_EQ(clicks, 1);
}

TEST_F(WidgetFixture, AnchorsPinWidgetsToTheScreenEdgesOnAWideScreen) {
    // The height sets the scale, 960 / 1920 = 0.5, and a width of 960 pixels at that scale is 1920
    // units.
    test::GfxTestApp wide(960, 960);  // the canvas grows to 1920 x 1920
    GameObject* root = UiLayout::Build(wide.scene(), json::parse(R"({"type": "Canvas", "children": [
      {"type": "Image", "name": "Corner", "anchor": [1, 1], "pivot": [1, 1], "size": [100, 100]}]})"), "t.json");
    wide.Frame(1);
    const UiBox& box = FindDescendant(root, "Corner")->GetBehaviour<UiRect>()->CanvasBox();
    EXPECT_FLOAT_EQ(box.x1, 1920);
    EXPECT_FLOAT_EQ(box.y1, 1920);
    EXPECT_EQ(wide.ui().Scale(), 0.5f);
}

TEST_F(WidgetFixture, ScaledParentsScaleTheirChildrenAboutThePivot) {
    GameObject* root = Build(R"({"type": "Canvas", "children": [
      {"type": "Panel", "name": "P", "size": [400, 400], "scale": [0.5, 0.5], "children": [
        {"type": "Image", "name": "I", "anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]}]}]})");
    // The panel shrinks from 400 to 200 about its middle, which gives x 440 to 640 and y 860 to
    // 1060. The image is stretched over it with no size of its own, so it must get the same box.
    t.Frame(1);
    const UiBox& box = FindDescendant(root, "I")->GetBehaviour<UiRect>()->CanvasBox();
    EXPECT_FLOAT_EQ(box.x0, 440);
    EXPECT_FLOAT_EQ(box.x1, 640);
    // This box is computed on request, the one above is kept from the layout. Both have to agree
    // as nothing has moved in between.
    UiBox now = FindDescendant(root, "I")->GetBehaviour<UiRect>()->ComputeCanvasBox();
    EXPECT_FLOAT_EQ(now.x0, 440);
    EXPECT_FLOAT_EQ(now.y1, 1060);
}

TEST(Layout, BadNodesAreConfigurationErrorsNamingFileAndField) {
    struct Case {
        const char* json;
        const char* mentions;
    };
    // All of these are valid JSON and fail in a child of the canvas, so the build has already
    // begun when the error is found. That makes the check for leftovers meaningful.
    const Case cases[] = {
        {R"({"type": "Canvas", "children": [{"type": "Spinner"}]})", "Spinner"},
        {R"({"type": "Canvas", "children": [{"type": "Button", "colour": [1, 0, 0]}]})", "colour"},
        {R"({"type": "Canvas", "children": [{"type": "Image", "fill": "diagonal"}]})", "fill"},
        {R"({"type": "Canvas", "children": [{"type": "Toggle", "group": "Nowhere"}]})", "Nowhere"},
        {R"({"type": "Canvas", "children": [{"type": "Canvas"}]})", "type"},
        {R"({"type": "Canvas", "children": [{"type": "Text", "color": "#12"}]})", "color"},
    };
    for (const auto& c : cases) {
        test::GfxTestApp t;
        try {
            UiLayout::Build(t.scene(), json::parse(c.json), "menus/Bad.json");
            // Reached when Build accepts the layout, which is the failure this test looks for.
            // Exceptions of other types are not caught here and fail the test too.
            ADD_FAILURE() << c.json;
        } catch (const DataError& e) {
            std::string what = e.what();
            EXPECT_NE(what.find("menus/Bad.json"), std::string::npos) << what;
            EXPECT_NE(what.find(c.mentions), std::string::npos) << what;
        }
        // A frame runs before the count, so that objects whose removal waits for one are not taken
        // for leftovers.
        t.Frame(1);
        EXPECT_EQ(t.scene().ObjectCount(), 0u) << "a failed layout leaves nothing behind";
    }
}

// Layouts far beyond any of ours are refused before they cost stack, memory or time.
TEST(Layout, LayoutsBeyondTheBoundsAreRefused) {
    // Wraps one leaf panel the given number of times, so nested(64) has 65 nodes but 64 levels of
    // children, just within the limit.
    auto nested = [](int levels) {
        json node = {{"type", "Panel"}};
        for (int i = 0; i < levels; ++i) node = {{"type", "Panel"}, {"children", {node}}};
        return node;
    };
    json wide = {{"type", "Canvas"}, {"children", json::array()}};
    // Together with the canvas itself these make 2001 nodes, one too many.
    for (int i = 0; i < 2000; ++i) wide["children"].push_back({{"type", "Panel"}});
    json deepText = 1;
    // Wraps the number 1 in 33 arrays, one level more than a field may have.
    for (int i = 0; i < 33; ++i) deepText = json::array({deepText});
    struct Case { const char* what; json layout; std::string message; };
    const std::vector<Case> cases = {
        {"64 levels of children", nested(64), ""},
        {"65 levels of children", nested(65), "nested deeper than 64 levels"},
        {"a field 33 deep", {{"type", "Text"}, {"text", deepText}}, R"(field "text": nested deeper than 32 levels)"},
        {"2001 nodes", wide, "the layout holds more than 2000 nodes"},
    };
    for (const Case& c : cases) {
        test::GfxTestApp t;
        std::string error;
        try {
            UiLayout::Build(t.scene(), c.layout, "menus/Big.json");
        } catch (const DataError& e) {
            error = e.what();
        }
        // An empty message marks a layout that must build: error stays empty when nothing is
        // thrown, so the largest allowed depth is checked as well as the first refused one.
        if (c.message.empty()) EXPECT_EQ(error, "") << c.what;
        else EXPECT_NE(error.find(c.message), std::string::npos) << c.what << ": " << error;
    }
}

TEST(Layout, ConfigurationErrorQuitsWithStatusThreeAndMissingFileGoesOn) {
    auto dir = std::filesystem::temp_directory_path() / "floatmere_gfx_layout";
    std::filesystem::create_directories(dir / "menus");
    { std::ofstream(dir / "menus" / "Bad.json") << R"({"type": "Canvas", "children": [{"type": "Wheel"}]})"; }
    App::Options o = test::HeadlessOptions();
    // The files are asked for below as Assets/Menus, while the file lies in menus under this
    // directory. The lookup has to bring the two together.
    o.assetsDir = dir;
    App app(o);
    Log::StartCapture();
    // The missing file comes first, because the check that the app goes on would mean nothing
    // after the faulty file has asked it to quit.
    EXPECT_EQ(UiLayout::InstantiateOrQuit(app.GetScene(), "Assets/Menus/Missing.json"), nullptr);
    EXPECT_FALSE(app.QuitRequested());
    EXPECT_EQ(UiLayout::InstantiateOrQuit(app.GetScene(), "Assets/Menus/Bad.json"), nullptr);
    auto lines = Log::StopCapture();
    EXPECT_TRUE(app.QuitRequested());
    EXPECT_EQ(app.ExitStatus(), 3);
    // An ASSERT, as both lines are read by index next. One line per failed layout is expected, in
    // the order of the calls.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find("Missing.json"), std::string::npos);
    EXPECT_NE(lines[1].find("Wheel"), std::string::npos);
}

TEST(Layout, TheGalleryLayoutBuilds) {
    test::GfxTestApp t;
    Log::StartCapture();
    GameObject* root = UiLayout::Instantiate(t.scene(), "Assets/Menus/gallery.json");
    // The capture is still running in these frames, so complaints that come up at start or while
    // drawing count as well.
    t.Frame(2);
    auto lines = Log::StopCapture();
    ASSERT_NE(root, nullptr);
    // lines.front() is evaluated only if the check fails, and then there is at least one line.
    EXPECT_TRUE(lines.empty()) << lines.front();
    EXPECT_TRUE(FindDescendant(root, "Normal")->GetBehaviour<UiToggle>()->IsOn());
}

// The game runs headless without drawing; the layout then waits until a touch needs it.
TEST(UndrawnWidgets, TouchesFindWidgetsWhereTheyAreNow) {
    App app(test::HeadlessOptions());
    PresentationConfig config;
    config.headless = true;
    // With drawing off, no picture brings the widget boxes up to date, so the touch itself has to.
    config.headlessDrawsEveryFrame = false;
    ASSERT_TRUE(InstallPresentation(app, config));
    UiSystem& ui = app.GetModule<PresentationModule>()->GetUi();
    GameObject* root = UiLayout::Build(app.GetScene(), json::parse(R"({"type": "Canvas", "children": [
      {"type": "Button", "name": "B", "size": [200, 200]}]})"), "t.json");
    GameObject* button = FindDescendant(root, "B");
    int clicks = 0;
    // The connection is named and lives to the end of the test, so the listener is there for both
    // taps.
    Connection counting = button->GetBehaviour<UiButton>()->onClick.Add([&] { ++clicks; });
    auto frames = [&](int n) {
        for (int i = 0; i < n; ++i) app.RunFrame(1.0f / 60.0f);
    };
    auto tap = [&](Vec2 canvas) {
        Input& input = app.GetModule<PresentationModule>()->GetInput();
        // The conversion goes through the UI of this app, which is set up by hand and has no
        // GfxTestApp helpers.
        input.InjectDown(ui.CanvasToScreen(canvas));
        frames(1);
        input.InjectUp(ui.CanvasToScreen(canvas));
        frames(1);
    };
    frames(3);
    // The button is 200 wide and moves from x 440..640 to 740..940. The old and new places do not
    // overlap, so a tap tells which one the touch was tested against.
    button->localPosition = {300, 0};  // moved after the last touch, and nothing drawn since
    frames(3);
    tap({540, 960});
    // A click here would mean that the touch was matched with the box from before the move.
    EXPECT_EQ(clicks, 0);
    tap({840, 960});
    EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace fm
