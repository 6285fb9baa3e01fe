// A window redraws only what changed since the frame on screen: the parts it redraws must leave exactly
// the picture a full redraw would, and a frame that changes nothing must redraw nothing.
#include <gtest/gtest.h>

#include <vector>

#include "GfxTestApp.h"
#include "engine/GameObject.h"
#include "engine/gfx/DamageRegions.h"
#include "engine/gfx/SpriteRenderer.h"
#include "engine/widgets/UiCanvas.h"
#include "engine/widgets/UiImage.h"
#include "engine/widgets/UiRect.h"
#include "engine/widgets/UiText.h"

namespace fm {
namespace {

using Records = std::vector<Graphics::DrawRecord>;

// Returns the draw calls of the scene as it stands, each a hash with its screen bounds, by
// rendering between BeginSignature and EndSignature. ChangedRegions compares two such lists.
Records Signature(test::GfxTestApp& t) {
    t.module->GetGraphics().BeginSignature();
    t.module->RenderFrame(t.app);
    return t.module->GetGraphics().EndSignature();
}

// Reads the whole target row by row, 4 bytes a pixel and no padding between rows, so pixel (x, y)
// is at y * w + x.
std::vector<uint32_t> Pixels(test::GfxTestApp& t) {
    int w = t.module->GetGraphics().Width(), h = t.module->GetGraphics().Height();
    std::vector<uint32_t> px(static_cast<size_t>(w) * h);
    SDL_RenderReadPixels(t.module->GetGraphics().Renderer(), nullptr, SDL_PIXELFORMAT_ARGB8888, px.data(), w * 4);
    return px;
}

// The order matters: record and draw the old frame, change the scene, record the new frame, then
// redraw the regions over the old pixels. A full render in between would repair what the regions
// miss, so the reference is drawn last, after the partial pixels are read.
TEST(PartialRedraw, RedrawingTheChangedRegionsGivesTheFullFrame) {
    test::GfxTestApp t;
    std::vector<GameObject*> balls;
    for (int i = 0; i < 4; ++i) {
        GameObject* o = t.scene().CreateObject("ball");
        o->localPosition = {static_cast<float>(i) * 1.8f - 2.7f, static_cast<float>(i % 2) * 3.0f - 1.5f};
        o->localRotation = static_cast<float>(i) * 20.0f;
        o->AddBehaviour<SpriteRenderer>()->SetPicture(i % 2 ? "Assets/Art/ui/test_picture.svg" : "Assets/Art/ui/star_1.svg");
        balls.push_back(o);
    }
    GameObject* canvas = t.scene().CreateObject("canvas");
    canvas->AddBehaviour<UiCanvas>();
    GameObject* label = t.scene().CreateObject("label", canvas);
    label->AddBehaviour<UiRect>()->sizeDelta = {800, 140};
    auto* text = label->AddBehaviour<UiText>();
    text->text = "得分 120";
    text->fontSize = 64;
    // The plate is translucent: blended onto its own old pixels it would come out darker, so where
    // it is redrawn the pixels below have to be restored first.
    GameObject* plate = t.scene().CreateObject("plate", canvas);
    plate->AddBehaviour<UiRect>()->sizeDelta = {500, 120};
    plate->localPosition = {0, -500};
    plate->AddBehaviour<UiImage>()->color = {0, 0, 0, 0.35f};

    Records shown = Signature(t);
    // Puts on the target the frame that shown describes; the partial redraw below builds on these
    // pixels.
    t.module->RenderFrame(t.app);
    // Two balls move and turn, a label changes: the rest of the screen must stay as it was.
    balls[0]->localPosition.x += 0.4f;
    balls[3]->localPosition.y -= 0.3f;
    balls[3]->localRotation += 15.0f;
    text->text = "得分 135";
    Records next = Signature(t);
    SDL_Rect screen{0, 0, t.module->GetGraphics().Width(), t.module->GetGraphics().Height()};
    std::vector<SDL_Rect> regions = ChangedRegions(shown, next, screen, 8);
    ASSERT_FALSE(regions.empty());
    ASSERT_FALSE(SDL_RectEquals(&regions[0], &screen)) << "a small change must not redraw everything";
    t.module->RenderFrame(t.app, &regions, false);
    std::vector<uint32_t> partial = Pixels(t);
    t.module->RenderFrame(t.app);
    EXPECT_EQ(partial, Pixels(t));
}

// A window keeps the still bottom of its frames as one picture and starts each redrawn region as a copy
// of it. Every frame must still be the full frame's picture: while the backdrop is kept, when a part of
// it changes, and when what changes lies under a picture that hides the whole screen.
TEST(PartialRedraw, FramesDrawnOverTheKeptBackdropAreTheFullFrames) {
    test::GfxTestApp t;
    GameObject* hidden = t.scene().CreateObject("under the background");
    hidden->AddBehaviour<SpriteRenderer>()->SetPicture("Assets/Art/ui/test_picture.svg");
    GameObject* canvas = t.scene().CreateObject("canvas");
    canvas->AddBehaviour<UiCanvas>();
    auto image = [&](const char* name, const char* picture, Vec2 size, Vec2 at) {
        GameObject* o = t.scene().CreateObject(name, canvas);
        o->AddBehaviour<UiRect>()->sizeDelta = size;
        o->localPosition = at;
        auto* i = o->AddBehaviour<UiImage>();
        i->SetPicture(picture);
        return i;
    };
    UiImage* background = image("background", "Assets/Art/menus/bg_home.svg", {0, 0}, {0, 0});
    background->cover = true;
    // Anchored to the corners with a size of zero, the image spans the whole canvas and hides the
    // sprite created above.
    background->gameObject()->GetBehaviour<UiRect>()->SetAnchors({0, 0}, {1, 1});
    UiImage* pad = image("pad", "Assets/Art/ui/star_1.svg", {200, 200}, {-250, 400});
    UiImage* ball = image("ball", "Assets/Art/menus/ball_red.svg", {170, 170}, {-300, -200});
    // The label comes after the ball and is drawn over it, so it cannot belong to the still bottom
    // even though it does not change.
    GameObject* label = t.scene().CreateObject("label", canvas);
    label->AddBehaviour<UiRect>()->sizeDelta = {600, 120};
    label->AddBehaviour<UiText>()->text = "快用泳圈救起落水的小鸭子！";

    std::vector<size_t> held;
    // The 90 frames give the bottom time to be kept, to change at frame 50 and to be kept again.
    // The ball goes from (-300, -200) to (330, 250) and stays clear of the pad.
    for (int frame = 0; frame < 90; ++frame) {
        ball->gameObject()->localPosition += Vec2{7, 5};
        hidden->localPosition.x += 0.05f;
        if (frame == 50) pad->color = {1, 0.8f, 0.8f, 1};  // the bottom changes once
        std::vector<SDL_Rect> regions = t.module->RedrawChanges(t.app);
        ASSERT_FALSE(regions.empty()) << frame;
        std::vector<uint32_t> partial = Pixels(t);
        // The full render is the reference, and as it must equal the partial one, the next
        // RedrawChanges still starts from the right picture.
        t.module->RenderFrame(t.app);
        ASSERT_EQ(partial, Pixels(t)) << "frame " << frame << ", backdrop of " << t.module->BackdropCalls() << " calls";
        held.push_back(t.module->BackdropCalls());
    }
    EXPECT_EQ(held[10], 0u) << "nothing is kept before the bottom has been still for a while";
    EXPECT_GT(held[45], 0u) << "the background and the pad, under the moving ball";
    EXPECT_LT(held[50], held[45]) << "the pad changed: the backdrop holds less";
    EXPECT_EQ(held[89], held[45]) << "the pad is still again: kept again";
    // Only what the background hides moves: nothing to redraw.
    hidden->localPosition.x += 0.5f;
    // The ball has stood still since the last frame, so the hidden sprite is the one change.
    EXPECT_TRUE(t.module->RedrawChanges(t.app).empty());
}

TEST(PartialRedraw, RegionsFollowWhatChanged) {
    const SDL_Rect screen{0, 0, 540, 960};
    // The hash stands for what a call draws, and just its equality counts; the third field in
    // cover marks a call that hides what lies below it within its bounds. Clips have empty bounds
    // here.
    auto rec = [](uint64_t hash, SDL_Rect r) { return Graphics::DrawRecord{hash, r}; };
    auto cover = [](uint64_t hash, SDL_Rect r) { return Graphics::DrawRecord{hash, r, true}; };
    const Records base{rec(1, screen), rec(2, {10, 10, 50, 50}), rec(3, {300, 600, 60, 60})};
    const Records withClip{rec(1, screen), rec(4, {}), rec(3, {300, 600, 60, 60})};
    const Records withCover{rec(1, screen), rec(2, {10, 10, 50, 50}), cover(6, screen), rec(3, {300, 600, 60, 60})};
    struct Case {
        const char* what;
        const Records& before;
        Records next;
        std::vector<SDL_Rect> expected;
    };
    // Calls are compared place by place. In the second case, x 10 to 60 and x 20 to 70 join to x
    // 10 to 70, which is {10, 10, 60, 50}. A changed clip has no bounds to redraw, so the whole
    // screen is returned.
    const Case cases[] = {
        {"nothing changed", base, base, {}},
        {"one body moved: its old and new place, merged as they overlap", base,
         {rec(1, screen), rec(9, {20, 10, 50, 50}), rec(3, {300, 600, 60, 60})}, {{10, 10, 60, 50}}},
        {"two far apart: two regions", base,
         {rec(1, screen), rec(9, {10, 10, 50, 50}), rec(8, {300, 600, 60, 60})}, {{10, 10, 50, 50}, {300, 600, 60, 60}}},
        {"another number of draw calls: everything", base, {rec(1, screen), rec(2, {10, 10, 50, 50})}, {screen}},
        {"the background changed: everything", base, {rec(7, screen), rec(2, {10, 10, 50, 50}), rec(3, {300, 600, 60, 60})}, {screen}},
        {"a clip changed: everything", withClip, {rec(1, screen), rec(5, {}), rec(3, {300, 600, 60, 60})}, {screen}},
        {"a body moved under a picture that hides the screen: nothing", withCover,
         {rec(1, screen), rec(9, {20, 10, 50, 50}), cover(6, screen), rec(3, {300, 600, 60, 60})}, {}},
        {"the picture that hid it fades: everything", withCover,
         {rec(1, screen), rec(9, {20, 10, 50, 50}), rec(16, screen), rec(3, {300, 600, 60, 60})}, {screen}},
    };
    for (const Case& c : cases) {
        std::vector<SDL_Rect> got = ChangedRegions(c.before, c.next, screen, 8);
        ASSERT_EQ(got.size(), c.expected.size()) << c.what;
        for (size_t i = 0; i < got.size(); ++i) EXPECT_TRUE(SDL_RectEquals(&got[i], &c.expected[i])) << c.what << " #" << i;
    }
    // Many small changes are merged down to the allowed number of regions, still covering each change.
    Records many, moved;
    // The boxes are 20 px wide and 25 px apart in x, so no two overlap: number 7 is at (175, 300).
    // Each keeps its bounds and changes its hash, from 7 to 107 for that one.
    for (int i = 0; i < 20; ++i) {
        many.push_back(rec(static_cast<uint64_t>(i), {i * 25, (i % 5) * 150, 20, 20}));
        moved.push_back(rec(static_cast<uint64_t>(100 + i), {i * 25, (i % 5) * 150, 20, 20}));
    }
    std::vector<SDL_Rect> merged = ChangedRegions(many, moved, screen, 4);
    ASSERT_LE(merged.size(), 4u);
    for (const auto& r : moved) {
        bool covered = false;
        for (const auto& m : merged) {
            SDL_Rect both;
            // The overlap must be the whole box: one split between two merged regions does not
            // count as covered.
            covered |= SDL_IntersectRect(&m, &r.bounds, &both) && SDL_RectEquals(&both, &r.bounds);
        }
        EXPECT_TRUE(covered) << r.bounds.x << "," << r.bounds.y;
    }
}

// Every changed region is drawn in the same pass: a clip that spans two regions must cut both as it
// cuts the full frame, and nothing outside the regions may be touched.
TEST(PartialRedraw, OnePassOverSeveralRegionsDrawsEachAsTheFullFrameDoes) {
    test::GfxTestApp t;
    Graphics& g = t.module->GetGraphics();
    const Color clear{0.1f, 0.2f, 0.3f, 1};
    // The clip spans x and y 100 to 400 and reaches into both regions; the half transparent red
    // would come out stronger if a pixel were painted twice. The blue square is drawn after
    // PopClip, so it reaches past the clip to 450.
    auto draw = [&g] {
        g.PushClip(SDL_Rect{100, 100, 300, 300});
        g.FillRect(SDL_FRect{50, 50, 400, 400}, Color{1, 0, 0, 0.5f});
        g.PopClip();
        g.FillRect(SDL_FRect{350, 350, 100, 100}, Color{0, 0, 1, 1});
    };
    g.Begin(clear);
    draw();
    const std::vector<uint32_t> full = Pixels(t);
    // White differs from the clear colour, so a pixel cleared or drawn outside the regions shows.
    g.Begin(Color{1, 1, 1, 1});
    const std::vector<uint32_t> blank = Pixels(t);
    const std::vector<SDL_Rect> regions{{80, 80, 100, 100}, {300, 300, 150, 150}};
    g.BeginRegions(clear, regions);
    draw();
    const std::vector<uint32_t> partial = Pixels(t);
    const int w = g.Width();
    for (size_t i = 0; i < partial.size(); ++i) {
        SDL_Point p{static_cast<int>(i) % w, static_cast<int>(i) / w};
        bool inRegion = SDL_PointInRect(&p, &regions[0]) || SDL_PointInRect(&p, &regions[1]);
        ASSERT_EQ(partial[i], inRegion ? full[i] : blank[i]) << "at " << p.x << "," << p.y;
    }
}

}  // namespace
}  // namespace fm
