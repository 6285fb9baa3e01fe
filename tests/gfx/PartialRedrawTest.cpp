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

Records Signature(test::GfxTestApp& t) {
    t.module->GetGraphics().BeginSignature();
    t.module->RenderFrame(t.app);
    return t.module->GetGraphics().EndSignature();
}

std::vector<uint32_t> Pixels(test::GfxTestApp& t) {
    int w = t.module->GetGraphics().Width(), h = t.module->GetGraphics().Height();
    std::vector<uint32_t> px(static_cast<size_t>(w) * h);
    SDL_RenderReadPixels(t.module->GetGraphics().Renderer(), nullptr, SDL_PIXELFORMAT_ARGB8888, px.data(), w * 4);
    return px;
}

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
    GameObject* plate = t.scene().CreateObject("plate", canvas);
    plate->AddBehaviour<UiRect>()->sizeDelta = {500, 120};
    plate->localPosition = {0, -500};
    plate->AddBehaviour<UiImage>()->color = {0, 0, 0, 0.35f};

    Records shown = Signature(t);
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
    for (const SDL_Rect& r : regions) t.module->RenderFrame(t.app, &r, false);
    std::vector<uint32_t> partial = Pixels(t);
    t.module->RenderFrame(t.app);
    EXPECT_EQ(partial, Pixels(t));
}

TEST(PartialRedraw, RegionsFollowWhatChanged) {
    const SDL_Rect screen{0, 0, 540, 960};
    auto rec = [](uint64_t hash, SDL_Rect r) { return Graphics::DrawRecord{hash, r}; };
    const Records base{rec(1, screen), rec(2, {10, 10, 50, 50}), rec(3, {300, 600, 60, 60})};
    struct Case {
        const char* what;
        Records next;
        std::vector<SDL_Rect> expected;
    };
    const Case cases[] = {
        {"nothing changed", base, {}},
        {"one body moved: its old and new place, merged as they overlap",
         {rec(1, screen), rec(9, {20, 10, 50, 50}), rec(3, {300, 600, 60, 60})}, {{10, 10, 60, 50}}},
        {"two far apart: two regions",
         {rec(1, screen), rec(9, {10, 10, 50, 50}), rec(8, {300, 600, 60, 60})}, {{10, 10, 50, 50}, {300, 600, 60, 60}}},
        {"another number of draw calls: everything", {rec(1, screen), rec(2, {10, 10, 50, 50})}, {screen}},
        {"the background changed: everything", {rec(7, screen), rec(2, {10, 10, 50, 50}), rec(3, {300, 600, 60, 60})}, {screen}},
        {"a clip changed: everything", {rec(1, screen), rec(5, {}), rec(3, {300, 600, 60, 60})}, {screen}},
    };
    const Records withClip{rec(1, screen), rec(4, {}), rec(3, {300, 600, 60, 60})};
    for (const Case& c : cases) {
        const Records& before = std::string(c.what).find("clip") != std::string::npos ? withClip : base;
        std::vector<SDL_Rect> got = ChangedRegions(before, c.next, screen, 8);
        ASSERT_EQ(got.size(), c.expected.size()) << c.what;
        for (size_t i = 0; i < got.size(); ++i) EXPECT_TRUE(SDL_RectEquals(&got[i], &c.expected[i])) << c.what << " #" << i;
    }
    // Many small changes are merged down to the allowed number of regions, still covering each change.
    Records many, moved;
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
            covered |= SDL_IntersectRect(&m, &r.bounds, &both) && SDL_RectEquals(&both, &r.bounds);
        }
        EXPECT_TRUE(covered) << r.bounds.x << "," << r.bounds.y;
    }
}

}  // namespace
}  // namespace fm
