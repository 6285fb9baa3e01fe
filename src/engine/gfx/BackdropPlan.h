#pragma once
// How many of a frame's first draw calls a window keeps as one picture (Graphics' backdrop): those that
// changed in none of the last frames. Most screens have a still background under what moves (the home
// menu's water under its bouncing balls), so a redrawn region becomes a copy of it plus what lies above.
#include <array>
#include <cstddef>
#include <vector>

#include "engine/gfx/Graphics.h"

namespace fm {

class BackdropPlan {
public:
    // Half a second of frames: a background that changes more often than that is not worth keeping.
    static constexpr size_t kSettleFrames = 30;
    // The clear alone is as quick to fill as to copy.
    static constexpr size_t kFewestCalls = 2;

    // Given the records of the frame on screen and of the next one: the number of leading draw calls the
    // backdrop should hold from now on (0: none).
    size_t Next(const std::vector<Graphics::DrawRecord>& shown, const std::vector<Graphics::DrawRecord>& next);

private:
    std::array<size_t, kSettleFrames> firstChanges_{};
    size_t frames_ = 0;
};

}  // namespace fm
