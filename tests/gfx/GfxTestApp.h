#pragma once
// A headless app with the presentation installed, for drawing and widget tests.
#include <SDL.h>

#include <memory>

#include "app/TypeRegistration.h"
#include "TestPaths.h"
#include "engine/App.h"
#include "engine/gfx/Presentation.h"
#include "engine/gfx/PresentationModule.h"
#include "engine/widgets/UiSystem.h"

namespace fm::test {

inline App::Options HeadlessOptions() {
    App::Options o;
    o.headless = true;
    o.assetsDir = std::filesystem::path(FLOATMERE_SOURCE_DIR) / "assets";
    return o;
}

struct GfxTestApp {
    App app{HeadlessOptions()};
    PresentationModule* module = nullptr;

    explicit GfxTestApp(int width = 540, int height = 960) {
        RegisterAllTypes();  // the game's drawing layers among them
        PresentationConfig config;
        config.headless = true;
        config.windowWidth = width;
        config.windowHeight = height;
        InstallPresentation(app, config);
        module = app.GetModule<PresentationModule>();
    }
    Scene& scene() { return app.GetScene(); }
    Input& input() { return module->GetInput(); }
    UiSystem& ui() { return module->GetUi(); }
    void Frame(int n = 1) {
        for (int i = 0; i < n; ++i) app.RunFrame(1.0f / 60.0f);
    }
    // Draws the scene and reads one pixel as 0xRRGGBB.
    uint32_t PixelAt(int x, int y) {
        module->RenderFrame(app);
        uint32_t px = 0;
        SDL_Rect r{x, y, 1, 1};
        SDL_RenderReadPixels(module->GetGraphics().Renderer(), &r, SDL_PIXELFORMAT_ARGB8888, &px, 4);
        return px & 0xFFFFFF;
    }
    // Screen pixel of a canvas point.
    Vec2 Screen(Vec2 canvas) const { return module->GetUi().CanvasToScreen(canvas); }
};

}  // namespace fm::test
