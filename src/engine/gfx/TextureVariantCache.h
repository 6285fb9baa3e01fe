#pragma once
// Pictures already scaled to the size they are drawn at, tinted, flipped, turned and premultiplied, for
// the software renderer: its own paths for scaled, colour-modulated and rotated copies are several times
// slower than a plain 1:1 blend, and a pond frame draws the same few pictures in the same few ways again
// and again. Variants are keyed by (picture id, pixel size, tint, angle in whole degrees, flips) and made
// from the picture's kept pixels on first use. The cache is bounded: past `budgetBytes` the least
// recently drawn variants go first. A hit costs a hash lookup and allocates nothing.
#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <list>
#include <unordered_map>

#include "engine/gfx/Texture.h"

namespace fm {

struct TextureVariantKey {
    uint64_t sourceId = 0;
    int width = 0;   // the size the picture is stretched to before it is turned
    int height = 0;
    uint32_t tint = 0xFFFFFFFF;  // RGBA, 8 bits each
    int angle = 0;               // whole degrees clockwise, 0..359
    uint8_t flips = 0;           // 1: x, 2: y
    bool operator==(const TextureVariantKey&) const = default;
};

struct TextureVariantKeyHash {
    size_t operator()(const TextureVariantKey& k) const;
};

struct TextureVariant {
    SDL_Surface* pixels = nullptr;  // ARGB8888, premultiplied; a turned picture is larger than `key.width`
};

class TextureVariantCache {
public:
    static constexpr size_t kDefaultBudgetBytes = 48u << 20;

    explicit TextureVariantCache(size_t budgetBytes = kDefaultBudgetBytes);
    ~TextureVariantCache();
    TextureVariantCache(const TextureVariantCache&) = delete;
    TextureVariantCache& operator=(const TextureVariantCache&) = delete;

    // The variant of `source` (which must have kept pixels); nullptr if it cannot be made.
    const TextureVariant* Get(const Texture& source, const TextureVariantKey& key);

    void SetBudget(size_t bytes);
    size_t Bytes() const { return bytes_; }
    size_t Size() const { return entries_.size(); }
    uint64_t Misses() const { return misses_; }
    void Clear();

private:
    struct Entry {
        TextureVariantKey key;
        TextureVariant variant;
        size_t bytes = 0;
    };
    static SDL_Surface* Make(const Texture& source, const TextureVariantKey& key);
    void Trim();

    size_t budget_;
    size_t bytes_ = 0;
    uint64_t misses_ = 0;
    std::list<Entry> entries_;  // most recently drawn first
    std::unordered_map<TextureVariantKey, std::list<Entry>::iterator, TextureVariantKeyHash> index_;
};

}  // namespace fm
