/*
 * Serves finished variants from a list ordered by last use and an index of iterators into it. Get
 * moves a hit to the front; a miss is built by Make, put in front and added to bytes_, after which
 * Trim drops entries from the back. The list, the index and bytes_ describe the same set and must
 * change together. A returned pointer lasts until its entry is trimmed or cleared, which a later
 * Get can do.
 */
#include "engine/gfx/TextureVariantCache.h"

#include "engine/gfx/PixelTransform.h"

namespace fm {

size_t TextureVariantKeyHash::operator()(const TextureVariantKey& k) const {
    uint64_t h = k.sourceId * 0x9E3779B97F4A7C15ull;
    auto mix = [&h](uint64_t v) { h = (h ^ v) * 0x100000001B3ull; };
    // Height goes through uint32_t so that a negative value cannot spread its sign bits over the
    // width.
    mix(static_cast<uint64_t>(k.width) << 32 | static_cast<uint32_t>(k.height));
    mix(k.tint);
    // The shift leaves the low byte to the flips: angle 90 with flip 1 becomes 23041.
    mix(static_cast<uint64_t>(k.angle) << 8 | k.flips);
    return static_cast<size_t>(h ^ (h >> 29));
}

TextureVariantCache::TextureVariantCache(size_t budgetBytes) : budget_(budgetBytes) {}

TextureVariantCache::~TextureVariantCache() { Clear(); }

void TextureVariantCache::Clear() {
    for (auto& e : entries_)
        SDL_FreeSurface(e.variant.pixels);
    entries_.clear();
    index_.clear();
    bytes_ = 0;
}

void TextureVariantCache::SetBudget(size_t bytes) {
    budget_ = bytes;
    Trim();
}

const TextureVariant* TextureVariantCache::Get(const Texture& source, const TextureVariantKey& key) {
    if (auto it = index_.find(key); it != index_.end()) {
        // splice relinks the node without copying it, so the iterator held in index_ stays valid.
        entries_.splice(entries_.begin(), entries_, it->second);
        return &it->second->variant;
    }
    // Failures count as well, and since they are not stored, the same key is tried again next
    // time.
    ++misses_;
    SDL_Surface* surface = Make(source, key);
    if (!surface) return nullptr;
    Entry entry;
    entry.key = key;
    entry.variant.pixels = surface;
    entry.bytes = static_cast<size_t>(surface->h) * surface->pitch;
    entries_.push_front(entry);
    index_.emplace(key, entries_.begin());
    bytes_ += entry.bytes;
    Trim();
    return &entries_.front().variant;
}

SDL_Surface* TextureVariantCache::Make(const Texture& source, const TextureVariantKey& key) {
    if (!source.pixels || key.width <= 0 || key.height <= 0) return nullptr;
    // The placeholder's squares stay sharp at any size.
    SDL_Surface* sized = PixelTransform::Stretch(source.pixels, key.width, key.height, !source.placeholder);
    if (!sized) return nullptr;
    // Tinting first lets the turn mix premultiplied pixels.
    PixelTransform::TintAndPremultiply(sized, SDL_Color{static_cast<Uint8>(key.tint >> 24), static_cast<Uint8>(key.tint >> 16),
                                                        static_cast<Uint8>(key.tint >> 8), static_cast<Uint8>(key.tint)});
    if (key.angle != 0 || key.flips != 0) {
        SDL_Surface* turned = PixelTransform::Rotate(sized, static_cast<float>(key.angle), key.flips & 1, key.flips & 2);
        // The unturned surface is freed even if the turn failed; Get then receives null and stores
        // nothing.
        SDL_FreeSurface(sized);
        sized = turned;
    }
    return sized;
}

void TextureVariantCache::Trim() {
    // The variant just made stays even when it alone is over the budget: it is about to be drawn.
    while (bytes_ > budget_ && entries_.size() > 1) {
        Entry& last = entries_.back();
        SDL_FreeSurface(last.variant.pixels);
        bytes_ -= last.bytes;
        // The index entry goes first, because last refers into the node that pop_back destroys.
        index_.erase(last.key);
        entries_.pop_back();
    }
}

}  // namespace fm
