#pragma once
// The page's canvas as the window's screen. The game draws each frame with its own software canvas into an
// offscreen surface, as a desktop software window does, and only the regions that changed are copied onto
// the page (a 2D canvas, putImageData of each region): no WebGL, which a browser without a GPU can only
// emulate on the CPU at several times the cost. Built for the browser only.
#include <SDL.h>

#include <vector>

namespace fm {

// Copies `regions` of `frame` (32-bit ARGB, the canvas's size) onto the page's canvas.
void ShowOnPage(const SDL_Surface& frame, const std::vector<SDL_Rect>& regions);

}  // namespace fm
