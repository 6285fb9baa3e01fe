#pragma once
// A picture turned into a GPU (or software) texture. `width`/`height` are the texture's pixels; the
// natural size is the picture's own size at pixel scale 1 (SVG user units or PNG pixels), which is what
// layout and sprite sizes are measured in.
#include <SDL.h>

namespace fm {

struct Texture {
    SDL_Texture* texture = nullptr;
    int width = 0;
    int height = 0;
    float naturalWidth = 0;
    float naturalHeight = 0;
};

}  // namespace fm
