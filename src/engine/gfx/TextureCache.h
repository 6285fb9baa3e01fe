#pragma once
// Pictures by art key, rasterised once per pixel scale and kept as textures. Keys are the game's asset
// keys ("Assets/Art/Images/Ducks/duckDie_3.png"); an SVG or PNG of the same stem serves them.
// A key that names no picture is logged once and yields nullptr from then on (nothing is drawn).
#include <SDL.h>

#include <filesystem>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "engine/gfx/Texture.h"

namespace fm {

class TextureCache {
public:
    TextureCache(SDL_Renderer* renderer, std::filesystem::path assetsDir);
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // The picture for `key` drawn at `pixelScale` screen pixels per natural unit.
    const Texture* Get(const std::string& key, float pixelScale);
    // Rasterises every SVG and PNG under the art folder at the given scale (start-up warm-up).
    int PreloadAll(float pixelScale);
    void Clear();
    size_t Size() const { return textures_.size(); }

private:
    static int ScaleBucket(float pixelScale);
    const Texture* Load(const std::string& cacheKey, const std::filesystem::path& file, float pixelScale, const std::string& key);

    SDL_Renderer* renderer_;
    std::filesystem::path assetsDir_;
    std::unordered_map<std::string, Texture> textures_;
    std::unordered_map<std::string, std::filesystem::path> files_;
    std::unordered_set<std::string> missing_;
};

}  // namespace fm
