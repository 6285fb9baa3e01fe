// Benchmarks of drawing with the software renderer (headless, 540 x 960): a busy pond frame of 200
// sprites, 50 texts and 30 widgets, plain, tinted with alpha, and tinted and rotated; an idle menu; and
// rasterising the whole art folder at start-up.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/App.h"
#include "engine/GameObject.h"
#include "engine/gfx/Presentation.h"
#include "engine/gfx/PresentationModule.h"
#include "engine/gfx/SpriteRenderer.h"
#include "engine/widgets/UiButton.h"
#include "engine/widgets/UiCanvas.h"
#include "engine/widgets/UiImage.h"
#include "engine/widgets/UiLayout.h"
#include "engine/widgets/UiRect.h"
#include "engine/widgets/UiText.h"

namespace {

// Times whole frames of a headless app. DrawingBench owns the app, and a benchmark fills its
// scene, warms it up, times its frames and then reports the variant cache's counters. The busy
// benchmarks build their scene with AddSprites and AddTextsAndWidgets, and SpriteLook decides how
// the sprites are coloured and turned, so their figures differ by the look alone. The rasterising
// benchmark draws no frame: it works on the texture cache directly and empties it on each pass.
enum class SpriteLook { Plain, Tinted, TintedRotated };

struct DrawingBench {
    fm::App app{Options()};
    fm::PresentationModule* module = nullptr;

    DrawingBench() {
        fm::PresentationConfig config;
        config.headless = true;
        config.windowWidth = 540;
        config.windowHeight = 960;
        // The module is looked up after this call because the call installs it; the app owns it,
        // and `module` is a plain pointer that is valid as long as `app` lives.
        fm::InstallPresentation(app, config);
        module = app.GetModule<fm::PresentationModule>();
    }
    static fm::App::Options Options() {
        fm::App::Options options;
        options.headless = true;
        options.assetsDir = std::filesystem::path(FLOATMERE_SOURCE_DIR) / "assets";
        options.audioDir = FLOATMERE_AUDIO_DIR;
        return options;
    }
    void Frame() { app.RunFrame(1.0f / 60.0f); }
    // Call this once the scene is filled. Ten untimed frames let the caches fill, then the miss
    // count is stored as the baseline that ReportVariants subtracts, so misses during warm-up are
    // not charged to the timed frames.
    void Warm() {
        for (int i = 0; i < 10; ++i) Frame();
        auto* variants = module->GetGraphics().Variants();
        missesAfterWarm = variants ? variants->Misses() : 0;
    }
    // Variants made per timed frame (0 once everything on screen is cached) and the cache's size.
    void ReportVariants(benchmark::State& state) {
        auto* variants = module->GetGraphics().Variants();
        // There may be no variant cache, and then no counters appear; with zero iterations the
        // average below would divide by zero.
        if (!variants || state.iterations() == 0) return;
        // Misses since the warm-up, spread over the timed frames: 500 new misses in 100 frames
        // give 5 per frame.
        state.counters["variantMissesPerFrame"] = static_cast<double>(variants->Misses() - missesAfterWarm) / state.iterations();
        state.counters["variantMB"] = static_cast<double>(variants->Bytes()) / (1 << 20);
    }
    uint64_t missesAfterWarm = 0;
};

// Overlapping sprites of about 72 px over the whole screen, some drawn at their raster size and some
// scaled, as pond bodies are.
void AddSprites(fm::Scene& scene, SpriteLook look) {
    struct Art {
        const char* key;
        float scale;
    };
    const Art arts[] = {{"Assets/Art/ui/ring.svg", 0.6f}, {"Assets/Art/ui/test_picture.svg", 0.6f},
                        {"Assets/Art/ui/star_1.svg", 1.0f}, {"Assets/Art/ui/toggle_check.svg", 1.5f}};
    const fm::Color tints[] = {{1, 1, 1, 0.8f}, {1, 0.6f, 0.6f, 1}, {0.6f, 0.8f, 1, 0.9f}, {1, 1, 0.5f, 0.7f}, {0.5f, 1, 0.6f, 0.5f}};
    for (int i = 0; i < 200; ++i) {
        fm::GameObject* o = scene.CreateObject("sprite");
        const Art& art = arts[i % 4];
        // Ten columns one unit apart from x = -4.5 to 4.5, and twenty rows 0.8 apart from y = -7.6
        // to 7.6. Sprite 137 is in column 7 of row 13, at (2.5, 2.8).
        o->localPosition = {static_cast<float>(i % 10) - 4.5f, static_cast<float>(i / 10) * 0.8f - 7.6f};
        o->localScale = {art.scale, art.scale};
        // 37 and 360 share no factor, so the 200 sprites get 200 different angles; sprite 10 gets
        // 370 % 360 = 10 degrees.
        if (look == SpriteLook::TintedRotated) o->localRotation = static_cast<float>(i * 37 % 360);
        auto* sprite = o->AddBehaviour<fm::SpriteRenderer>();
        sprite->SetPicture(art.key);
        // With four pictures and five tints, which share no factor, all 20 pairs occur, ten times
        // each. A plain sprite keeps its default colour.
        if (look != SpriteLook::Plain) sprite->color = tints[i % 5];
    }
}

void AddTextsAndWidgets(fm::Scene& scene) {
    fm::GameObject* canvas = scene.CreateObject("canvas");
    canvas->AddBehaviour<fm::UiCanvas>();
    for (int i = 0; i < 50; ++i) {
        fm::GameObject* o = scene.CreateObject("text", canvas);
        o->AddBehaviour<fm::UiRect>()->sizeDelta = {400, 60};
        // Two columns at x = -200 and 200, and 25 rows 70 apart: text 0 is at y = -860 and text 49
        // at 24 * 70 - 860 = 820.
        o->localPosition = {static_cast<float>(i % 2) * 400.0f - 200.0f, static_cast<float>(i / 2) * 70.0f - 860.0f};
        auto* text = o->AddBehaviour<fm::UiText>();
        text->text = "分数 Score " + std::to_string(i);
        text->fontSize = 40;
    }
    for (int i = 0; i < 30; ++i) {
        fm::GameObject* o = scene.CreateObject("button", canvas);
        o->AddBehaviour<fm::UiRect>()->sizeDelta = {300, 100};
        // Three columns at x = -320, 0 and 320, and ten rows from y = -500 to 490, so the buttons
        // share the middle of the canvas with the texts.
        o->localPosition = {static_cast<float>(i % 3) * 320.0f - 320.0f, static_cast<float>(i / 3) * 110.0f - 500.0f};
        o->AddBehaviour<fm::UiImage>()->SetPicture("Assets/Art/ui/button.svg");
        o->AddBehaviour<fm::UiButton>();
    }
}

void RunBusyFrame(benchmark::State& state, SpriteLook look) {
    DrawingBench bench;
    AddSprites(bench.app.GetScene(), look);
    AddTextsAndWidgets(bench.app.GetScene());
    // Warming comes after the scene is filled; otherwise the first timed frames would pay for
    // loading pictures and making variants.
    bench.Warm();
    for (auto _ : state) bench.Frame();
    bench.ReportVariants(state);
}

void BM_Frame200Sprites50Texts30Widgets(benchmark::State& state) { RunBusyFrame(state, SpriteLook::Plain); }
BENCHMARK(BM_Frame200Sprites50Texts30Widgets)->Unit(benchmark::kMillisecond);

void BM_Frame200TintedSprites50Texts30Widgets(benchmark::State& state) { RunBusyFrame(state, SpriteLook::Tinted); }
BENCHMARK(BM_Frame200TintedSprites50Texts30Widgets)->Unit(benchmark::kMillisecond);

void BM_Frame200TintedRotatedSprites50Texts30Widgets(benchmark::State& state) { RunBusyFrame(state, SpriteLook::TintedRotated); }
BENCHMARK(BM_Frame200TintedRotatedSprites50Texts30Widgets)->Unit(benchmark::kMillisecond);

// The worst case for the variant cache: every sprite turns by a degree and changes its alpha every frame,
// so every picture is made anew each frame.
void BM_Frame200SpinningFadingSprites50Texts30Widgets(benchmark::State& state) {
    DrawingBench bench;
    AddSprites(bench.app.GetScene(), SpriteLook::TintedRotated);
    AddTextsAndWidgets(bench.app.GetScene());
    std::vector<fm::SpriteRenderer*> sprites;
    // The cast drops drawables of other types. The pointers are collected once and used in each
    // timed frame, so no sprite may be destroyed while the loop runs.
    for (auto* d : fm::Drawable::Live())
        if (auto* s = dynamic_cast<fm::SpriteRenderer*>(d)) sprites.push_back(s);
    bench.Warm();
    int frame = 0;
    for (auto _ : state) {
        ++frame;
        for (auto* s : sprites) {
            s->Object().localRotation += 1.0f;
            // Replaces the alpha of the tint. It climbs from 0.5 in steps of 0.00625 and starts
            // again every 64 frames: frame 32 gives 0.7, frame 63 about 0.894, frame 64 gives 0.5.
            s->color.a = 0.5f + 0.4f * static_cast<float>(frame % 64) / 64.0f;
        }
        bench.Frame();
    }
    bench.ReportVariants(state);
}
BENCHMARK(BM_Frame200SpinningFadingSprites50Texts30Widgets)->Unit(benchmark::kMillisecond);

void BM_IdleMenuFrame(benchmark::State& state) {
    DrawingBench bench;
    fm::UiLayout::Instantiate(bench.app.GetScene(), "Assets/Menus/gallery.json");
    bench.Warm();
    for (auto _ : state) bench.Frame();
    bench.ReportVariants(state);
}
BENCHMARK(BM_IdleMenuFrame)->Unit(benchmark::kMillisecond);

// Every picture under assets/art at the world pixel scale of a 540 x 960 screen, from an empty cache.
void BM_RasteriseArtFolder(benchmark::State& state) {
    DrawingBench bench;
    auto& textures = bench.module->GetGraphics().Textures();
    // Pixels per world unit divided by natural units per world unit leaves pixels per natural unit
    // of a picture. If a world unit were 60 pixels and 100 natural units, the scale would be 0.6.
    const float worldPixelScale = bench.module->GetCamera().PixelsPerUnit() / fm::Drawable::kNaturalUnitsPerWorldUnit;
    int count = 0;
    for (auto _ : state) {
        // Emptying the cache belongs to each pass, and its cost is timed too; without it, later
        // passes would find the pictures already made.
        textures.Clear();
        count = textures.PreloadAll(worldPixelScale);
    }
    state.counters["pictures"] = count;
}
BENCHMARK(BM_RasteriseArtFolder)->Unit(benchmark::kMillisecond);

}  // namespace
