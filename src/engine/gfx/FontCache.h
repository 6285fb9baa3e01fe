#pragma once
// The game's font, opened once per pixel size. One process-wide cache, so text can be measured by game
// code and tests without a window. The font file is a setting (default: WenQuanYi Micro Hei).
#include <SDL_ttf.h>

#include <map>
#include <string>

namespace fm {

class FontCache {
public:
    static constexpr const char* kDefaultFontPath = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";

    static FontCache& Shared();

    // Changing the path closes every open size.
    void SetFontPath(const std::string& path);
    const std::string& FontPath() const { return path_; }

    // The font at a pixel size (clamped to 1..512); nullptr, logged once, when the file cannot be opened
    // (it is not tried again until the path changes).
    TTF_Font* Get(int pixelSize);
    void CloseAll();

private:
    FontCache() = default;
    ~FontCache();
    std::string path_ = kDefaultFontPath;
    std::map<int, TTF_Font*> fonts_;
    bool failed_ = false;
};

}  // namespace fm
