#pragma once
// Pixel work on ARGB8888 surfaces with straight alpha, done once so that the software renderer can draw
// the result with a plain 1:1 blend instead of its slow scaled, modulated or rotated paths.
#include <SDL.h>

namespace fm {

class PixelTransform {
public:
    // A copy at `width` x `height`: bilinear (`smooth`) or nearest, by SDL's own stretchers, so it
    // matches what SDL draws.
    static SDL_Surface* Stretch(SDL_Surface* source, int width, int height, bool smooth = true);
    // The picture (premultiplied) flipped, then turned `angle` degrees clockwise about its centre,
    // bilinear, into a box that holds every corner; nullptr when the source is empty.
    static SDL_Surface* Rotate(SDL_Surface* source, float angle, bool flipX, bool flipY);
    // Size of the box Rotate makes.
    static void RotatedSize(int width, int height, float angle, int& outWidth, int& outHeight);
    // Multiplies every pixel by the colour (alpha too), as the renderer's colour and alpha modulation
    // does, then by its own alpha (premultiplied, ready for SoftwareCanvas::Blend).
    static void TintAndPremultiply(SDL_Surface* surface, SDL_Color tint);
};

}  // namespace fm
