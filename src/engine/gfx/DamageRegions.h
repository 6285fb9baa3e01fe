#pragma once
// Which parts of the screen a new frame changes, from the draw records of the frame on screen and of the
// new one (Graphics' signature pass). A software window then redraws and presents only those parts.
#include <SDL.h>

#include <vector>

#include "engine/gfx/Graphics.h"

namespace fm {

// What is hidden in both frames does not count.
// Empty when nothing changed; the whole screen when the frames differ in their structure (another number
// of draw calls, another clip) or the changed parts cover most of it; otherwise at most `maxRegions`
// rectangles inside `screen` that together cover every changed pixel.
// The first record whose drawing can show: the last opaque picture over the whole screen, or 0.
size_t FirstShownRecord(const std::vector<Graphics::DrawRecord>& records);

// The first place at which two frames' records differ (the shorter length when one frame only goes on
// longer), not counting what both hide under a picture over the whole screen.
size_t FirstChangedRecord(const std::vector<Graphics::DrawRecord>& shown, const std::vector<Graphics::DrawRecord>& next);

std::vector<SDL_Rect> ChangedRegions(const std::vector<Graphics::DrawRecord>& shown,
                                     const std::vector<Graphics::DrawRecord>& next, const SDL_Rect& screen,
                                     size_t maxRegions);

}  // namespace fm
