#pragma once
// A picture turned into a GPU (or software) texture. `width`/`height` are the texture's pixels; the
// natural size is the picture's own size at pixel scale 1 (SVG user units or PNG pixels), which is what
// layout and sprite sizes are measured in.
// With the software renderer the caches also keep the picture's pixels (`pixels`, ARGB8888, straight
// alpha), from which Graphics makes pre-scaled, pre-tinted and pre-rotated variants; `id` names the
// picture for that variant cache and is never reused.
#include <SDL.h>

#include <cstdint>

namespace fm {

struct Texture {
    SDL_Texture* texture = nullptr;
    int width = 0;
    int height = 0;
    float naturalWidth = 0;
    float naturalHeight = 0;
    SDL_Surface* pixels = nullptr;  // owned by the cache that made the texture; software renderer only
    uint64_t id = 0;
    bool placeholder = false;  // stands in for a picture that is missing or unreadable
    bool opaque = false;       // every pixel fully opaque (known where the pixels are kept)
};

// A fresh id for a texture (never 0, never reused).
uint64_t NextTextureId();

}  // namespace fm
