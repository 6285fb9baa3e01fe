#pragma once
#include <filesystem>
#include <string>
namespace fm {
class App;
struct PresentationConfig {
    bool headless = true;
    int windowWidth = 540;
    int windowHeight = 960;
    std::string fontPath = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
};
bool InstallPresentation(App& app, const PresentationConfig& config);
bool SaveScreenshot(App& app, const std::filesystem::path& file);
}  // namespace fm
