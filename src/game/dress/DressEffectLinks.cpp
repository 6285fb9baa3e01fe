#include "game/dress/DressEffectLinks.h"

#include "engine/Random.h"

namespace fm {

bool DressChance(float p) { return static_cast<int>(p) >= Random::Range(0, 100); }

bool DressEveryNth(float n, int count) {
    int every = static_cast<int>(n);
    if (every == -1) return true;
    if (every == 0) return false;
    return count % every == 0;
}

}  // namespace fm
