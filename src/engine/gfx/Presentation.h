#pragma once
// Window, drawing, input and screenshots, installed into the App as an engine module.
//   windowed: a resizable, high-DPI aware portrait window titled "Floatmere"; vsync, or a 60 fps cap where
//             vsync is not available; closing the window quits (status 0).
//   headless: no window at all; a software renderer draws onto an offscreen surface, so drawing and
//             screenshots work and give the same pixels on every run.
#include <filesystem>
#include <string>

#include "engine/Math.h"

namespace fm {

class App;

struct PresentationConfig {
    bool headless = true;
    int windowWidth = 540;    // logical pixels, portrait 9:16
    int windowHeight = 960;
    std::string fontPath;  // empty: found through fontconfig (FontLookup.h)
    // Headless output pixels per logical pixel (2 gives a 1080 x 1920 surface).
    float headlessPixelScale = 1.0f;
    // Windowed: use the software renderer even where acceleration exists. A virtual display whose only
    // OpenGL is a software rasteriser (Xvfb) gets the software renderer anyway. In the browser: draw
    // offscreen and copy the changed regions onto the page's 2D canvas instead of using WebGL.
    bool softwareRenderer = false;
    std::string title = "Floatmere";
    std::string iconPicture = "art/ui/app_icon.svg";  // under the assets folder; empty: none
    Color clearColor{0.10f, 0.16f, 0.24f, 1};
    // Headless: draw every frame (tests that read the surface), or only when a screenshot asks for a
    // picture (the game's headless runs, which nobody watches).
    bool headlessDrawsEveryFrame = true;
};

// Whether a window can be opened here: SDL's video starts on a real display, not on the offscreen or
// dummy stand-in it falls back to when there is none (unless SDL_VIDEODRIVER asks for one). When not,
// `why` says what is missing.
bool DisplayAvailable(std::string& why);

// Installs the presentation module. Returns false, after logging why, when no window can be made.
bool InstallPresentation(App& app, const PresentationConfig& config);

// Writes the last drawn frame as a PNG. Returns false, after logging why, when it cannot.
bool SaveScreenshot(App& app, const std::filesystem::path& file);

}  // namespace fm
