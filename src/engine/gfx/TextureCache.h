#pragma once
// Pictures by art key, rasterised once per pixel scale and kept as textures. Keys are the game's asset
// keys ("Assets/Art/Images/Icons/star_3.png"); an SVG or PNG of the same stem serves them.
// A key that names no picture, or a file that cannot be read, is logged once (naming the key) and is
// served from then on by a placeholder: a magenta and grey checker of 100 x 100 natural units that is
// drawn at the sprite's or image's size, so the gap is plain to see and the game goes on.
#include <SDL.h>

#include <filesystem>
#include <map>
#include <string>
#include <unordered_map>

#include "engine/gfx/SvgRasterizer.h"
#include "engine/gfx/Texture.h"

namespace fm {

class TextureCache {
public:
    static constexpr float kPlaceholderNaturalSize = 100.0f;

    // `keepPixels`: keep each picture's pixels next to its texture (the software renderer draws
    // pre-transformed variants made from them).
    TextureCache(SDL_Renderer* renderer, std::filesystem::path assetsDir, bool keepPixels = false);
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // The picture for `key` drawn at `pixelScale` screen pixels per natural unit; the placeholder for a
    // key that cannot be served; nullptr only for an empty key.
    const Texture* Get(const std::string& key, float pixelScale);
    // True once `key` is known to be missing or unreadable.
    bool IsMissing(const std::string& key) const;
    const Texture* Placeholder();
    // Rasterises every SVG and PNG under the art folder at the given scale (start-up warm-up, on up to
    // four threads); returns how many pictures are ready.
    int PreloadAll(float pixelScale);
    void Clear();
    // Pictures held, counting each pixel scale.
    size_t Size() const;

private:
    struct Picture {
        std::filesystem::path file;
        bool missing = false;
        std::map<int, Texture> byScale;  // scale bucket -> texture; a map keeps the pointers handed out
    };
    static int ScaleBucket(float pixelScale);
    Picture& Find(const std::string& key);
    const Texture* Load(Picture& picture, int bucket, const std::string& key);
    // Makes the texture of a rasterised picture (takes the surface), or logs why there is none.
    const Texture* Store(Picture& picture, int bucket, const std::string& key, SvgRasterizer::Result& raster);
    void Free(Texture& t);

    SDL_Renderer* renderer_;
    std::filesystem::path assetsDir_;
    bool keepPixels_;
    std::unordered_map<std::string, Picture> pictures_;
    Texture placeholder_;
};

}  // namespace fm
