/*
 * Probes for a usable display, and links the App to its PresentationModule: installing hands the
 * module over to the App, and a screenshot later looks it up there by type.
 */
#include "engine/gfx/Presentation.h"

#include <SDL.h>

#include <cstdlib>
#include <cstring>

#include "engine/App.h"
#include "engine/Log.h"
#include "engine/Platform.h"
#include "engine/gfx/PresentationModule.h"

namespace fm {

bool DisplayAvailable(std::string& why) {
    if constexpr (platform::kBrowser) return true;  // the page's canvas
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    // Nothing to try (and the probes would only print their own complaints); a console's own display
    // is still there through SDL_VIDEODRIVER=kmsdrm.
    if (!(asked && *asked) && !(x11 && *x11) && !(wayland && *wayland)) {
        why = "there is no display (DISPLAY and WAYLAND_DISPLAY are not set)";
        return false;
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        why = SDL_GetError();
        return false;
    }
    // Both comparisons need the driver's name, so they come before the quit below, which balances
    // this probe's own init.
    const char* driver = SDL_GetCurrentVideoDriver();
    bool standIn = driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
    // With SDL_VIDEODRIVER=dummy both flags are true and the display counts as available; with it
    // unset and SDL fallen back to dummy, only standIn is, and the answer is no.
    bool askedFor = asked && driver && SDL_strcasecmp(asked, driver) == 0;
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    if (!standIn || askedFor) return true;
    why = std::string("the display ") + ((x11 && *x11) ? std::string("DISPLAY=") + x11 : std::string("WAYLAND_DISPLAY=") + wayland) +
          " cannot be reached";
    return false;
}

bool InstallPresentation(App& app, const PresentationConfig& config) {
    auto module = PresentationModule::Create(app, config);
    // Create has already logged the reason, and the App is left without a module.
    if (!module) return false;
    app.AddModule(std::move(module));
    return true;
}

bool SaveScreenshot(App& app, const std::filesystem::path& file) {
    auto* module = app.GetModule<PresentationModule>();
    if (!module) {
        Log::Error("screenshot {} not written: there is no presentation", file.string());
        return false;
    }
    // The module renders the scene again before reading pixels, so this works even when headless
    // frames are not drawn.
    return module->SaveScreenshot(app, file);
}

}  // namespace fm
