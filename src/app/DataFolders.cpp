/*
 * Works out the default folders from environment variables and from where the running program
 * lies, falling back step by step when a source is missing. None of these functions creates a
 * folder.
 */
#include "app/DataFolders.h"

#include <cstdlib>

namespace fm {
namespace fs = std::filesystem;
namespace {

fs::path XdgFolder(const char* variable, const char* underHome) {
    // An empty variable counts as unset. Without HOME as well, the result is relative to the
    // current folder.
    if (const char* xdg = std::getenv(variable); xdg && *xdg) return fs::path(xdg) / "floatmere";
    if (const char* home = std::getenv("HOME"); home && *home) return fs::path(home) / underHome / "floatmere";
    return fs::path(".floatmere");
}

}  // namespace

fs::path DefaultDataDir() { return XdgFolder("XDG_DATA_HOME", ".local/share"); }
fs::path DefaultConfigDir() { return XdgFolder("XDG_CONFIG_HOME", ".config"); }

fs::path ShippedDataDir() {
    std::error_code ec;
    fs::path program = fs::canonical("/proc/self/exe", ec);
    if (ec || program.empty()) return {};
    // /opt/game/bin/floatmere gives /opt/game/share/floatmere. Links were resolved above, so
    // starting the program through a symlink gives the same folder.
    return (program.parent_path().parent_path() / "share" / "floatmere").lexically_normal();
}

fs::path DefaultAssetsDir() {
#ifdef FLOATMERE_ASSETS_DIR
    return FLOATMERE_ASSETS_DIR;  // a build that fixes the place (the browser page's file system)
#endif
    std::error_code ec;
    fs::path shipped = ShippedDataDir();
    if (!shipped.empty() && fs::is_directory(shipped / "assets", ec)) return shipped / "assets";
    return fs::absolute("assets", ec);
}

fs::path DefaultAudioDir(const fs::path& assetsDir, bool assetsNamed) {
#ifdef FLOATMERE_AUDIO_DIR
    if (!assetsNamed) return FLOATMERE_AUDIO_DIR;
#endif
    std::error_code ec;
    if (assetsNamed && fs::is_directory(assetsDir / "audio", ec)) return assetsDir / "audio";
    fs::path shipped = ShippedDataDir();
    // Existence is not tested here, so the caller may get a folder that is not there.
    return shipped.empty() ? assetsDir / "audio" : shipped / "audio";
}

}  // namespace fm
