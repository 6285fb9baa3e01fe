#pragma once
// Direct drawing into the software renderer's target surface (32-bit XRGB/ARGB): a clear, plain
// rectangles and a 1:1 blend of premultiplied pictures. SDL's own per-pixel alpha blit and its cache-bypassing clear take
// most of a busy software frame; these loops do the same arithmetic on whole pixels and keep the frame
// in the cache for the blends that follow.
#include <SDL.h>

namespace fm {

class SoftwareCanvas {
public:
    // True for the formats these loops understand (ARGB8888 and XRGB8888).
    static bool Supports(const SDL_Surface* target);
    // Every pixel to the opaque colour.
    static void Fill(SDL_Surface* target, SDL_Color colour);
    // Blends a rectangle of one colour (straight alpha) inside `clip`.
    static void FillRect(SDL_Surface* target, const SDL_Rect& rect, SDL_Color colour, const SDL_Rect& clip);
    // Blends `region` of a premultiplied ARGB8888 picture with its top left at (x, y), inside `clip`.
    static void Blend(SDL_Surface* target, const SDL_Surface* picture, const SDL_Rect& region, int x, int y, const SDL_Rect& clip);
    // Copies `rect` of `from` to the same place in `target` (surfaces of one size and format).
    static void Copy(SDL_Surface* target, const SDL_Surface* from, const SDL_Rect& rect);
};

}  // namespace fm
