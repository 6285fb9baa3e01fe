/*
 * Decides whether a dress effect fires, by chance or by count.
 */
#include "game/dress/DressEffectLinks.h"

#include "engine/Random.h"

namespace fm {

bool DressChancePasses(float p, int r) { return static_cast<int>(p) >= r; }

bool DressChance(float p) { return DressChancePasses(p, Random::Range(0, 100)); }

bool DressEveryNth(float n, int count) {
    int every = static_cast<int>(n);
    if (every == -1) return true;
    // Must return before the modulo, which is undefined for 0; n = 0.5 truncates to 0 and ends
    // here too.
    if (every == 0) return false;
    return count % every == 0;
}

}  // namespace fm
