/*
 * Draws each id from one atomic counter that starts at 1.
 */
#include "engine/gfx/Texture.h"

#include <atomic>

namespace fm {

uint64_t NextTextureId() {
    static std::atomic<uint64_t> next{1};
    return next++;
}

}  // namespace fm
