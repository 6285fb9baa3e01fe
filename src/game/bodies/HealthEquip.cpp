/*
 * Trades one absorbed ring for one hit point, reaching the hit points only through the callbacks.
 */
#include "game/bodies/HealthEquip.h"

#include "game/bodies/RingBall.h"

namespace fm {

HealthEquip::HitPoints HealthEquip::hitPoints;

void HealthEquip::OnUseSkill() {
    // An unset callback counts as not hurt, so no ring is looked for or spent.
    bool hurt = hitPoints.isBelowLimit && hitPoints.isBelowLimit();
    Ball* choice = hurt ? ChooseNearestRing() : nullptr;
    if (choice) {
        StartRotate();
        if (IsAbsorbableRing(choice)) {
            auto* ring = static_cast<RingBall*>(choice);
            ring->BeShoot(1);
            ring->BeAbsorb(Position(), 1);
            if (hitPoints.heal) hitPoints.heal(1, Position());
        }
    }
    UseSkillEnd();
}

}  // namespace fm
