/*
 * Opens the font file lazily, one TTF_Font per pixel size, and keeps each until the path changes
 * or CloseAll runs. Get relies on FontPath, which falls back to FindGameFont, and one failure flag
 * shared by all sizes stops further opening until SetFontPath clears it.
 */
#include "engine/gfx/FontCache.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/gfx/FontLookup.h"

namespace fm {

FontCache& FontCache::Shared() {
    static FontCache* cache = new FontCache();  // lives to the end: fonts may be used from static teardown
    return *cache;
}

FontCache::~FontCache() { CloseAll(); }

// Pointers handed out by Get dangle after a change of path, so callers must fetch them again.
void FontCache::SetFontPath(const std::string& path) {
    if (path == path_) return;
    CloseAll();
    path_ = path;
    failed_ = false;
}

const std::string& FontCache::FontPath() {
    if (path_.empty()) {
        path_ = FindGameFont();
        if (path_.empty()) Log::Error("no font for Chinese text was found (fontconfig knows none; install fonts-wqy-microhei)");
    }
    return path_;
}

void FontCache::CloseAll() {
    for (auto& [size, font] : fonts_)
        if (font) TTF_CloseFont(font);
    fonts_.clear();
}

TTF_Font* FontCache::Get(int pixelSize) {
    // Sizes outside the range share an entry: 0 gets the font for 1, and 600 the one for 512.
    pixelSize = std::clamp(pixelSize, 1, 512);
    if (auto it = fonts_.find(pixelSize); it != fonts_.end()) return it->second;
    // A font that could not be opened is not tried again every frame for every label.
    if (failed_) return nullptr;
    if (!TTF_WasInit() && TTF_Init() != 0) {
        if (!failed_) Log::Error("text cannot be drawn: {}", TTF_GetError());
        failed_ = true;
        return nullptr;
    }
    // This call also fills path_, which the open below reads directly.
    if (FontPath().empty()) {
        failed_ = true;
        return nullptr;
    }
    TTF_Font* font = TTF_OpenFont(path_.c_str(), pixelSize);
    if (!font) {
        if (!failed_) Log::Error("font \"{}\" cannot be opened: {}", path_, TTF_GetError());
        failed_ = true;
        return nullptr;
    }
    TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    fonts_[pixelSize] = font;
    return font;
}

}  // namespace fm
