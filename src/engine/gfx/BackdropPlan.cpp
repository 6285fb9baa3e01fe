/*
 * Keeps each frame's first changed record in a ring of 30 and returns the smallest, because only
 * the draws before it stayed equal throughout.
 */
#include "engine/gfx/BackdropPlan.h"

#include <algorithm>

#include "engine/gfx/DamageRegions.h"

namespace fm {

size_t BackdropPlan::Next(const std::vector<Graphics::DrawRecord>& shown, const std::vector<Graphics::DrawRecord>& next) {
    firstChanges_[frames_ % kSettleFrames] = FirstChangedRecord(shown, next);
    ++frames_;
    if (frames_ < kSettleFrames) return 0;
    size_t still = *std::min_element(firstChanges_.begin(), firstChanges_.end());
    return still >= kFewestCalls ? still : 0;
}

}  // namespace fm
