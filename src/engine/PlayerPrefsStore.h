#pragma once
// The player's own preferences store: the SQLite file in the data folder on the desktop
// (SqlitePrefsStore), the browser's localStorage in the browser build (TextStoragePrefsStore), which
// the browser keeps for the page's origin once a write returns.
#include <filesystem>
#include <memory>

#include "engine/PrefsStore.h"

namespace fm {

std::unique_ptr<PrefsStore> OpenPlayerPrefsStore(const std::filesystem::path& dataDir);

}  // namespace fm
