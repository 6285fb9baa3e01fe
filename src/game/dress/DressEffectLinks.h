#pragma once
// What the dress effects need from the level mode, which the pond bodies may not include: the count of
// ring rescues in the level, the level's armor and the floating score. The level folder fills these in
// from its Register…Types; left empty (a test without the level mode), they do nothing.
#include <functional>

#include "engine/Math.h"

namespace fm {

struct DressEffectLinks {
    // The level's count of ring rescues, and adding one to it.
    std::function<int()> ringRescueCount;
    std::function<void()> addRingRescue;
    std::function<int()> armor;
    std::function<void(int)> updateArmor;
    std::function<void(int, Vec2)> showScoreText;

    static DressEffectLinks& Get() {
        static DressEffectLinks links;
        return links;
    }
};

// The two draws every effect makes. A chance p passes when p >= r for r drawn from 0..99, so chance 30
// passes on 31 of the 100 values and 99 or more always. Every n-th passes when the count is a multiple of
// n; n = -1 always passes and n = 0 never does (arguments are truncated toward zero).
bool DressChance(float p);
bool DressChancePasses(float p, int r);
bool DressEveryNth(float n, int count);

}  // namespace fm
