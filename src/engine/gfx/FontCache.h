#pragma once
// The game's font, opened once per pixel size. One process-wide cache, so text can be measured by game
// code and tests without a window. The font file is a setting; by default fontconfig finds it
// (FontLookup.h) when the first text is drawn.
#include <SDL_ttf.h>

#include <map>
#include <string>

namespace fm {

class FontCache {
public:
    static FontCache& Shared();

    // Changing the path closes every open size; an empty path is looked up again.
    void SetFontPath(const std::string& path);
    // The file in use (looked up now if it was not given).
    const std::string& FontPath();

    // The font at a pixel size (clamped to 1..512); nullptr, logged once, when the file cannot be opened
    // (it is not tried again until the path changes).
    TTF_Font* Get(int pixelSize);
    void CloseAll();

private:
    FontCache() = default;
    ~FontCache();
    std::string path_;
    std::map<int, TTF_Font*> fonts_;
    bool failed_ = false;
};

}  // namespace fm
