#pragma once
// Which parts of the screen a new frame changes, from the draw records of the frame on screen and of the
// new one (Graphics' signature pass). A software window then redraws and presents only those parts.
#include <SDL.h>

#include <vector>

#include "engine/gfx/Graphics.h"

namespace fm {

// Empty when nothing changed; the whole screen when the frames differ in their structure (another number
// of draw calls, another clip) or the changed parts cover most of it; otherwise at most `maxRegions`
// rectangles inside `screen` that together cover every changed pixel.
std::vector<SDL_Rect> ChangedRegions(const std::vector<Graphics::DrawRecord>& shown,
                                     const std::vector<Graphics::DrawRecord>& next, const SDL_Rect& screen,
                                     size_t maxRegions);

}  // namespace fm
