#include "engine/gfx/TextureCache.h"

#include <cmath>

#include "engine/AssetPaths.h"
#include "engine/Log.h"
#include "engine/gfx/SvgRasterizer.h"

namespace fm {
namespace fs = std::filesystem;

TextureCache::TextureCache(SDL_Renderer* renderer, fs::path assetsDir) : renderer_(renderer), assetsDir_(std::move(assetsDir)) {}

TextureCache::~TextureCache() { Clear(); }

void TextureCache::Clear() {
    for (auto& [k, t] : textures_)
        if (t.texture) SDL_DestroyTexture(t.texture);
    textures_.clear();
}

// Scales are bucketed in 1/32 steps so that a window that is resized by a pixel does not re-rasterise.
int TextureCache::ScaleBucket(float pixelScale) { return std::max(1, static_cast<int>(std::ceil(pixelScale * 32.0f - 0.01f))); }

const Texture* TextureCache::Get(const std::string& key, float pixelScale) {
    if (key.empty() || missing_.count(key)) return nullptr;
    int bucket = ScaleBucket(pixelScale);
    std::string cacheKey = key + '@' + std::to_string(bucket);
    if (auto it = textures_.find(cacheKey); it != textures_.end()) return it->second.texture ? &it->second : nullptr;
    auto fileIt = files_.find(key);
    if (fileIt == files_.end()) {
        auto file = AssetPaths::Resolve(assetsDir_, key, {".svg", ".png"});
        if (!file) {
            Log::Error("picture \"{}\" not found", key);
            missing_.insert(key);
            return nullptr;
        }
        fileIt = files_.emplace(key, *file).first;
    }
    return Load(cacheKey, fileIt->second, bucket / 32.0f, key);
}

const Texture* TextureCache::Load(const std::string& cacheKey, const fs::path& file, float pixelScale, const std::string& key) {
    auto raster = SvgRasterizer::Load(file, pixelScale);
    if (!raster.surface) {
        Log::Error("picture \"{}\" cannot be read: {}", key, raster.error);
        missing_.insert(key);
        return nullptr;
    }
    Texture t;
    t.texture = SDL_CreateTextureFromSurface(renderer_, raster.surface);
    t.width = raster.surface->w;
    t.height = raster.surface->h;
    t.naturalWidth = raster.naturalWidth;
    t.naturalHeight = raster.naturalHeight;
    SDL_FreeSurface(raster.surface);
    if (!t.texture) {
        Log::Error("picture \"{}\" cannot become a texture: {}", key, SDL_GetError());
        missing_.insert(key);
        return nullptr;
    }
    SDL_SetTextureBlendMode(t.texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t.texture, SDL_ScaleModeLinear);
    auto& stored = textures_[cacheKey] = t;
    return &stored;
}

int TextureCache::PreloadAll(float pixelScale) {
    int count = 0;
    std::error_code ec;
    fs::path art = assetsDir_ / "art";
    if (!fs::is_directory(art, ec)) return 0;
    for (auto it = fs::recursive_directory_iterator(art, ec); it != fs::recursive_directory_iterator(); it.increment(ec)) {
        if (ec) break;
        if (!it->is_regular_file(ec)) continue;
        auto ext = it->path().extension().string();
        if (ext != ".svg" && ext != ".png") continue;
        std::string key = fs::relative(it->path(), assetsDir_, ec).generic_string();
        if (Get(key, pixelScale)) ++count;
    }
    return count;
}

}  // namespace fm
