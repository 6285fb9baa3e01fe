/*
 * Chooses the preferences backend at compile time, so callers work with a PrefsStore whichever
 * build they are in; the browser branch ignores dataDir.
 */
#include "engine/PlayerPrefsStore.h"

#ifdef __EMSCRIPTEN__
#include "engine/browser/BrowserStorage.h"
#else
#include "engine/SqlitePrefsStore.h"
#endif

namespace fm {

std::unique_ptr<PrefsStore> OpenPlayerPrefsStore(const std::filesystem::path& dataDir) {
#ifdef __EMSCRIPTEN__
    return std::make_unique<TextStoragePrefsStore>(OpenBrowserStorage());
#else
    return SqlitePrefsStore::Open((dataDir / "prefs.sqlite3").string());
#endif
}

}  // namespace fm
