#include "engine/gfx/Presentation.h"
#include "engine/App.h"
#include "engine/Log.h"
namespace fm {
bool InstallPresentation(App& app, const PresentationConfig& config) { return true; }
bool SaveScreenshot(App& app, const std::filesystem::path& file) { return false; }
}  // namespace fm
