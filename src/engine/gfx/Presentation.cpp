/*
 * Hands a ready PresentationModule to the App and looks it up there again for screenshots, so
 * installing must come first.
 */
#include "engine/gfx/Presentation.h"

#include "engine/App.h"
#include "engine/Log.h"
#include "engine/gfx/PresentationModule.h"

namespace fm {

bool InstallPresentation(App& app, const PresentationConfig& config) {
    auto module = PresentationModule::Create(app, config);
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
    // The module renders the scene anew before reading pixels, so headless runs that skip drawing
    // still get a picture.
    return module->SaveScreenshot(app, file);
}

}  // namespace fm
