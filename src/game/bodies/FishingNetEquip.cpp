/*
 * Counts the levels of the rings it absorbs and trades each needRingCount of them for a big ring.
 * A use ends in the same call, whether or not a ring was found.
 */
#include "game/bodies/FishingNetEquip.h"

#include <algorithm>

#include "game/bodies/RingBall.h"
#include "game/control/GameControl.h"

namespace fm {

void FishingNetEquip::OnInitEquip(const EquipConfig& config) {
    // A net that needs no ring would weave big rings from nothing.
    needRingCount = std::max(1, static_cast<int32_t>(config.otherNumValue));
    currentRingCount = 0;
}

Vec2 FishingNetEquip::BigRingPos(Vec2 p) {
    // A net at (3, -2) gives (2, -1); a coordinate of exactly 0 stays.
    auto toward0 = [](float v) { return v > 0 ? v - 1 : (v < 0 ? v + 1 : v); };
    return {toward0(p.x), toward0(p.y)};
}

void FishingNetEquip::OnUseSkill() {
    StartRotate();
    Ball* choice = ChooseNearestRing();
    if (choice && IsAbsorbableRing(choice)) {
        auto* ring = static_cast<RingBall*>(choice);
        ring->BeShoot(1);
        ring->BeAbsorb(Position(), 1);
        currentRingCount += ring->Level();
        if (currentRingCount >= needRingCount) {
            // Subtracting instead of zeroing carries a surplus over to the next big ring.
            currentRingCount -= needRingCount;
            GameControl::Instance()->CreateSingleRing("Ring_UniveBig", BigRingPos(Position()), AngleDir(), false);
        }
    }
    UseSkillEnd();
}

}  // namespace fm
