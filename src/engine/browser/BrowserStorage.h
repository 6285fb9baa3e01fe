#pragma once
// The browser's localStorage as a TextStorage: what setItem took is kept for the page's origin, across a
// reload and a closed tab. Built for the browser only (BrowserStorage.cpp).
#include <memory>

#include "engine/TextStoragePrefsStore.h"

namespace fm {

std::unique_ptr<TextStorage> OpenBrowserStorage();

}  // namespace fm
