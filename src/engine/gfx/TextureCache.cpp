/*
 * Serves textures by key from a two-level store: key to picture, then scale bucket to texture. Get
 * runs Find, which settles where a picture comes from, then Load, which produces pixels, and
 * Store, which turns them into a texture. A failure marks the picture as missing, and Get then
 * answers with the shared placeholder. PreloadAll fills the same store ahead of time, with the
 * pixel work spread over threads and the textures made on the calling thread.
 */
#include "engine/gfx/TextureCache.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <thread>
#include <vector>

#include "engine/AssetPaths.h"
#include "engine/Log.h"
#include "engine/Platform.h"
#include "engine/gfx/RuntimePictures.h"
#include "engine/gfx/SvgRasterizer.h"

namespace fm {
namespace fs = std::filesystem;
namespace {

// A picture that hides whatever lies under it (a menu's background) lets a window ignore what is there.
bool EveryPixelOpaque(const SDL_Surface* s) {
    // The alpha test below reads the top byte, which is right for this layout only; other formats
    // count as not opaque.
    if (s->format->format != SDL_PIXELFORMAT_ARGB8888) return false;
    for (int y = 0; y < s->h; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + static_cast<ptrdiff_t>(y) * s->pitch);
        for (int x = 0; x < s->w; ++x)
            if ((row[x] >> 24) != 0xFF) return false;
    }
    return true;
}

}  // namespace

TextureCache::TextureCache(SDL_Renderer* renderer, fs::path assetsDir, bool keepPixels)
    : renderer_(renderer), assetsDir_(std::move(assetsDir)), keepPixels_(keepPixels) {}

TextureCache::~TextureCache() {
    Clear();
    Free(placeholder_);
}

// Resetting the struct afterwards means a second Free of the same texture does nothing.
void TextureCache::Free(Texture& t) {
    if (t.texture) SDL_DestroyTexture(t.texture);
    if (t.pixels) SDL_FreeSurface(t.pixels);
    t = Texture{};
}

// Pointers handed out by Get dangle after this. It also forgets which pictures were missing, so
// they are looked up afresh; the placeholder stays.
void TextureCache::Clear() {
    for (auto& [key, picture] : pictures_)
        for (auto& [bucket, t] : picture.byScale) Free(t);
    pictures_.clear();
}

size_t TextureCache::Size() const {
    size_t n = 0;
    for (const auto& [key, picture] : pictures_) n += picture.byScale.size();
    return n;
}

// Scales are bucketed in 1/32 steps so that a window that is resized by a pixel does not re-rasterise.
int TextureCache::ScaleBucket(float pixelScale) { return std::max(1, static_cast<int>(std::ceil(pixelScale * 32.0f - 0.01f))); }

// The entry is created even when no file is found, so the search and its log line happen once per
// key. References into an unordered_map survive later insertions, which PreloadAll relies on.
TextureCache::Picture& TextureCache::Find(const std::string& key) {
    if (auto it = pictures_.find(key); it != pictures_.end()) return it->second;
    Picture& picture = pictures_[key];
    if (RuntimePictures::Get(key)) return picture;  // made while running; read at Load
    if (auto file = AssetPaths::Resolve(assetsDir_, key, {".svg", ".png"})) {
        picture.file = *file;
    } else {
        Log::Error("picture \"{}\" not found", key);
        picture.missing = true;
    }
    return picture;
}

bool TextureCache::IsMissing(const std::string& key) const {
    auto it = pictures_.find(key);
    return it != pictures_.end() && it->second.missing;
}

const Texture* TextureCache::Get(const std::string& key, float pixelScale) {
    if (key.empty()) return nullptr;
    Picture& picture = Find(key);
    if (picture.missing) return Placeholder();
    // Buckets round up: scale 1.5 gives 48, while 1.01 gives 33 and is drawn at 33/32.
    int bucket = ScaleBucket(pixelScale);
    if (auto it = picture.byScale.find(bucket); it != picture.byScale.end()) return &it->second;
    const Texture* t = Load(picture, bucket, key);
    return t ? t : Placeholder();
}

const Texture* TextureCache::Load(Picture& picture, int bucket, const std::string& key) {
    // The made surface is shared, so a converted copy goes to Store, which takes ownership of what
    // it gets. The bucket does not change these pixels; it only files the texture.
    if (std::shared_ptr<SDL_Surface> made = RuntimePictures::Get(key)) {
        SvgRasterizer::Result raster;
        raster.surface = SDL_ConvertSurfaceFormat(made.get(), SDL_PIXELFORMAT_ARGB8888, 0);
        if (raster.surface) {
            raster.naturalWidth = static_cast<float>(raster.surface->w);
            raster.naturalHeight = static_cast<float>(raster.surface->h);
        } else {
            raster.error = SDL_GetError();
        }
        return Store(picture, bucket, key, raster);
    }
    // Drawn at the bucket's scale, not the caller's, so one texture fits each scale that falls
    // into the bucket.
    auto raster = SvgRasterizer::Load(picture.file, bucket / 32.0f);
    return Store(picture, bucket, key, raster);
}

const Texture* TextureCache::Store(Picture& picture, int bucket, const std::string& key, SvgRasterizer::Result& raster) {
    if (!raster.surface) {
        Log::Error("picture \"{}\" cannot be read: {}", key, raster.error);
        // This applies to the whole picture: Get then serves the placeholder at every scale, even
        // those already stored.
        picture.missing = true;
        return nullptr;
    }
    Texture t;
    t.texture = SDL_CreateTextureFromSurface(renderer_, raster.surface);
    t.width = raster.surface->w;
    t.height = raster.surface->h;
    t.naturalWidth = raster.naturalWidth;
    t.naturalHeight = raster.naturalHeight;
    t.id = NextTextureId();
    // The surface either passes to the texture, which frees it in Free, or is released here, its
    // size having been read above.
    if (keepPixels_) {
        t.pixels = raster.surface;
        t.opaque = EveryPixelOpaque(raster.surface);
    } else {
        SDL_FreeSurface(raster.surface);
    }
    if (!t.texture) {
        Log::Error("picture \"{}\" cannot become a texture: {}", key, SDL_GetError());
        Free(t);
        picture.missing = true;
        return nullptr;
    }
    SDL_SetTextureBlendMode(t.texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t.texture, SDL_ScaleModeLinear);
    // Map nodes do not move, so this pointer stays valid while other scales are added.
    return &(picture.byScale[bucket] = t);
}

const Texture* TextureCache::Placeholder() {
    if (placeholder_.texture) return &placeholder_;
    // Eight by eight squares of magenta and grey: no picture of the game looks like it.
    const int size = 64, cell = 8;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return nullptr;
    for (int y = 0; y < size; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + static_cast<ptrdiff_t>(y) * s->pitch);
        // The parity of the two cell indices picks the colour: pixel (8, 0) has sum 1 and is
        // magenta, (8, 8) has sum 2 and is grey.
        for (int x = 0; x < size; ++x) row[x] = ((x / cell + y / cell) % 2) ? 0xFFFF00FFu : 0xFF808080u;
    }
    placeholder_.texture = SDL_CreateTextureFromSurface(renderer_, s);
    placeholder_.width = placeholder_.height = size;
    placeholder_.naturalWidth = placeholder_.naturalHeight = kPlaceholderNaturalSize;
    placeholder_.id = NextTextureId();
    placeholder_.placeholder = true;
    if (keepPixels_) placeholder_.pixels = s;
    else SDL_FreeSurface(s);
    if (placeholder_.texture) {
        SDL_SetTextureBlendMode(placeholder_.texture, SDL_BLENDMODE_BLEND);
        // Nearest sampling keeps the edges of the squares hard when the checker is stretched.
        SDL_SetTextureScaleMode(placeholder_.texture, SDL_ScaleModeNearest);
    }
    return placeholder_.texture ? &placeholder_ : nullptr;
}

int TextureCache::PreloadAll(float pixelScale) {
    std::error_code ec;
    fs::path art = assetsDir_ / "art";
    if (!fs::is_directory(art, ec)) return 0;
    std::vector<std::string> keys;
    for (auto it = fs::recursive_directory_iterator(art, ec); it != fs::recursive_directory_iterator(); it.increment(ec)) {
        if (ec) break;
        if (!it->is_regular_file(ec)) continue;
        auto ext = it->path().extension().string();
        if (ext == ".svg" || ext == ".png") keys.push_back(fs::relative(it->path(), assetsDir_, ec).generic_string());
    }
    // Rasterising is most of a start-up and each picture stands alone, so the pictures are drawn on a
    // few threads; textures are made here, on the thread that owns the renderer.
    const int bucket = ScaleBucket(pixelScale);
    // Holds pointers into `keys` and `pictures_`, so `keys` must not change once the jobs are
    // built.
    struct Job {
        const std::string* key;
        Picture* picture;
        SvgRasterizer::Result raster;
    };
    std::vector<Job> work;
    for (const auto& key : keys) {
        // Find may insert into the map and log, so it runs for all keys before the threads start;
        // a worker then writes only to the `raster` of its own job.
        Picture& picture = Find(key);
        if (!picture.missing && !picture.byScale.count(bucket)) work.push_back({&key, &picture, {}});
    }
    std::atomic<size_t> next{0};
    auto rasterise = [&] {
        // The atomic counter hands each index to one thread, so a slow picture does not hold up
        // the others.
        for (size_t i = next++; i < work.size(); i = next++) work[i].raster = SvgRasterizer::Load(work[i].picture->file, bucket / 32.0f);
    };
    const unsigned threads = platform::kHasThreads ? std::clamp(std::thread::hardware_concurrency(), 1u, 4u) : 1u;
    std::vector<std::thread> pool;
    // Counting starts at 1 because the calling thread works too: with four threads allowed and two
    // jobs, one extra is started.
    for (unsigned i = 1; i < threads && i < work.size(); ++i) pool.emplace_back(rasterise);
    rasterise();
    for (auto& t : pool) t.join();
    int count = 0;
    // Runs after the joins, when every raster is finished.
    for (auto& job : work) Store(*job.picture, bucket, *job.key, job.raster);
    for (const auto& key : keys) {
        // Pictures stored above are found at once; failed ones come back as the placeholder and
        // are not counted.
        const Texture* t = Get(key, pixelScale);
        if (t && !t->placeholder) ++count;
    }
    return count;
}

}  // namespace fm
