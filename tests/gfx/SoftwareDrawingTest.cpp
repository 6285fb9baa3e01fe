// The software renderer's fast path (pre-transformed variants blended straight into the frame) must look
// like SDL's own drawing of the same scene, and its cache must stay within its budget.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "GfxTestApp.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/gfx/FontCache.h"
#include "engine/gfx/SpriteRenderer.h"
#include "engine/widgets/UiCanvas.h"
#include "engine/widgets/UiImage.h"
#include "engine/widgets/UiRect.h"
#include "engine/widgets/UiText.h"

namespace fm {
namespace {

// Draws the scene through the module's own RenderFrame rather than through a whole app frame, and
// reads the picture back at the current output size. Calling it before and after a switch of the
// drawing method gives two pictures of one scene.
std::vector<uint32_t> Frame(test::GfxTestApp& t) {
    t.module->RenderFrame(t.app);
    int w = t.module->GetGraphics().Width(), h = t.module->GetGraphics().Height();
    std::vector<uint32_t> px(static_cast<size_t>(w) * h);
    // The pitch is in bytes: a row is w pixels of four bytes with no padding, which matches the
    // tightly packed vector.
    SDL_RenderReadPixels(t.module->GetGraphics().Renderer(), nullptr, SDL_PIXELFORMAT_ARGB8888, px.data(), w * 4);
    return px;
}

struct Difference {
    double mean = 0;       // mean absolute difference per channel, in 0..255 levels
    double farShare = 0;   // share of pixels where some channel is off by more than 48 levels
};

// Both pictures must have the same size and at least one pixel, since b is read by a's index and
// the sums are divided by a's size. The shifts pick blue, green and red; alpha is left out. For
// one pixel 0xFFFF0000 against 0xFFC00000 red differs by 63, so the mean is 63 / 3 = 21 and
// farShare is 1.
Difference Compare(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b) {
    Difference d;
    size_t far = 0;
    for (size_t i = 0; i < a.size(); ++i) {
        int worst = 0;
        for (int shift : {0, 8, 16}) {
            int delta = std::abs(static_cast<int>((a[i] >> shift) & 0xff) - static_cast<int>((b[i] >> shift) & 0xff));
            d.mean += delta;
            worst = std::max(worst, delta);
        }
        if (worst > 48) ++far;
    }
    d.mean /= a.size() * 3.0;
    d.farShare = static_cast<double>(far) / a.size();
    return d;
}

// Pixels that are not the background (the top left corner is background in every scene here).
size_t Drawn(const std::vector<uint32_t>& px) { return static_cast<size_t>(std::count_if(px.begin(), px.end(), [&](uint32_t p) { return p != px[0]; })); }

struct LookCase {
    const char* name;
    float scale;
    float rotation;
    Color tint;
    bool flipX;
};

TEST(SoftwareDrawing, VariantsLookLikeSdlsOwnDrawing) {
    const LookCase cases[] = {
        {"natural size", 1.0f, 0, {1, 1, 1, 1}, false},
        {"scaled down", 0.45f, 0, {1, 1, 1, 1}, false},
        {"scaled up", 1.7f, 0, {1, 1, 1, 1}, false},
        {"tinted with alpha", 0.8f, 0, {1.0f, 0.5f, 0.3f, 0.6f}, false},
        {"flipped", 0.8f, 0, {1, 1, 1, 1}, true},
        {"quarter turn", 0.8f, 90, {1, 1, 1, 1}, false},
        {"turned and tinted", 0.8f, 33, {0.4f, 0.9f, 1.0f, 0.8f}, false},
    };
    for (const auto& c : cases) {
        test::GfxTestApp t;
        for (int i = 0; i < 6; ++i) {
            GameObject* o = t.scene().CreateObject("sprite");
            // i / 3 has to stay an integer division to give the row: sprite 4 gets column 1 and
            // row 1, which is x 0 and y 1.5.
            o->localPosition = {static_cast<float>(i % 3) * 2.5f - 2.5f, static_cast<float>(i / 3) * 3.0f - 1.5f};
            o->localScale = {c.scale, c.scale};
            o->localRotation = c.rotation;
            auto* s = o->AddBehaviour<SpriteRenderer>();
            s->SetPicture(i % 2 ? "Assets/Art/ui/test_picture.svg" : "Assets/Art/ui/star_1.svg");
            s->color = c.tint;
            s->flipX = c.flipX;
        }
        // Without the cache the first picture would already be SDL's drawing, and the comparison
        // would pass without testing anything.
        ASSERT_NE(t.module->GetGraphics().Variants(), nullptr);
        auto fast = Frame(t);
        t.module->GetGraphics().SetVariantsEnabled(false);
        ASSERT_EQ(t.module->GetGraphics().Variants(), nullptr);
        auto sdl = Frame(t);
        // Two empty frames would compare as equal, so the reference must really show the sprites.
        EXPECT_GT(Drawn(sdl), 3000u) << c.name;
        Difference d = Compare(fast, sdl);
        EXPECT_LT(d.mean, 0.25) << c.name;
        EXPECT_LT(d.farShare, 0.003) << c.name;
    }
}

TEST(SoftwareDrawing, WidgetsFillsAndTextLookLikeSdlsOwnDrawing) {
    test::GfxTestApp t;
    GameObject* canvas = t.scene().CreateObject("canvas");
    canvas->AddBehaviour<UiCanvas>();
    auto add = [&](Vec2 pos, Vec2 size) {
        GameObject* o = t.scene().CreateObject("w", canvas);
        o->AddBehaviour<UiRect>()->sizeDelta = size;
        o->localPosition = pos;
        return o;
    };
    add({0, 600}, {700, 200})->AddBehaviour<UiImage>()->SetPicture("Assets/Art/ui/button.svg");
    auto* bar = add({0, 300}, {600, 40})->AddBehaviour<UiImage>();
    bar->SetPicture("Assets/Art/ui/slider_fill.svg");
    bar->fillMethod = FillMethod::Horizontal;
    bar->SetFillAmount(0.37f);
    // With no picture set this one is a plain fill, and its alpha of 0.4 makes it blend with the
    // background.
    add({0, 0}, {800, 300})->AddBehaviour<UiImage>()->color = {0, 0, 0, 0.4f};
    auto* text = add({0, -300}, {900, 120})->AddBehaviour<UiText>();
    text->text = "漂浮湖 Floatmere";
    text->fontSize = 64;
    text->color = {1.0f, 0.8f, 0.2f, 0.9f};
    auto fast = Frame(t);
    t.module->GetGraphics().SetVariantsEnabled(false);
    auto sdl = Frame(t);
    EXPECT_GT(Drawn(sdl), 50000u);
    Difference d = Compare(fast, sdl);
    EXPECT_LT(d.mean, 0.25);
    EXPECT_LT(d.farShare, 0.003);
}

TEST(SoftwareDrawing, TheVariantCacheStaysWithinItsBudgetAndReusesWhatItHas) {
    test::GfxTestApp t;
    auto* sprite = t.scene().CreateObject("s")->AddBehaviour<SpriteRenderer>();
    sprite->SetPicture("Assets/Art/ui/test_picture.svg");
    auto* variants = t.module->GetGraphics().Variants();
    ASSERT_NE(variants, nullptr);
    t.Frame(2);
    uint64_t misses = variants->Misses();
    t.Frame(5);
    EXPECT_EQ(variants->Misses(), misses);  // a steady picture is made once

    // 204800 bytes: a 120 by 120 picture at four bytes a pixel takes 57600, so three fit and a
    // fourth does not.
    const size_t budget = 200u << 10;  // a few 120 px variants
    variants->SetBudget(budget);
    for (int i = 0; i < 60; ++i) {  // a fade: a new alpha every frame
        // Alpha falls from 1 to 5/64 in steps of 1/64, about four levels of 255, so neighbouring
        // frames do not round to the same tint.
        sprite->color.a = 1.0f - static_cast<float>(i) / 64.0f;
        t.Frame();
        EXPECT_LE(variants->Bytes(), budget);
    }
    // The 60 alphas should nearly all miss; the margin of five leaves room for those such as alpha
    // 1, which was drawn before.
    EXPECT_GE(variants->Misses(), misses + 55);
    // Keeping within the budget by emptying the cache for every new variant would fail here.
    EXPECT_GT(variants->Size(), 1u);
}

TEST(SoftwareDrawing, AMissingFontIsLoggedOnceAndTheLabelShowsItsBox) {
    const std::string font = FontCache::Shared().FontPath();
    test::GfxTestApp t;
    FontCache::Shared().SetFontPath("/nonexistent/fonts/missing.ttc");
    GameObject* canvas = t.scene().CreateObject("canvas");
    canvas->AddBehaviour<UiCanvas>();
    GameObject* o = t.scene().CreateObject("label", canvas);
    o->AddBehaviour<UiRect>()->sizeDelta = {400, 200};
    o->AddBehaviour<UiText>()->text = "分数 Score";
    Log::StartCapture();
    uint32_t outside = t.PixelAt(270, 300);
    // Several frames need the missing font again, yet one log line is allowed, so the failure has
    // to be remembered.
    t.Frame(5);
    uint32_t inside = t.PixelAt(270, 480);
    auto lines = Log::StopCapture();
    // The font cache is shared by the whole process, so later tests need the old path back. It is
    // restored before the first ASSERT, which leaves the test on failure.
    FontCache::Shared().SetFontPath(font);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("/nonexistent/fonts/missing.ttc"), std::string::npos) << lines[0];
    EXPECT_NE(inside, outside);
    EXPECT_GT((inside >> 16) & 0xff, (outside >> 16) & 0xff);  // tinted towards magenta
    EXPECT_EQ(t.PixelAt(270, 300), outside);
}

}  // namespace
}  // namespace fm
