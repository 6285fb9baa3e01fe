/*
 * Picks one duck per use and fires at it, turning to the boss only when no duck is listed.
 */
#include "game/bodies/FissionEquip.h"

#include "game/bodies/DuckBall.h"

namespace fm {

void FissionEquip::OnInitEquip(const EquipConfig& config) {
    damageLevel = config.otherNumValue > 0 ? static_cast<int32_t>(config.otherNumValue) : 1;
}

void FissionEquip::OnUseSkill() {
    std::vector<DuckBall*> ducks;
    for (Ball* b : GetTargets())
        if (auto* d = dynamic_cast<DuckBall*>(b)) ducks.push_back(d);
    if (ducks.empty()) {
        ShootBossOrEnd();
        return;
    }
    DuckBall* choice = ducks.front();
    // Level 4 ends the search early. From levels 2, 3, 4, 3, none of them targeted, the choice
    // climbs to the 4 and stops there.
    for (size_t i = 1; i < ducks.size() && choice->Level() < 4; ++i) {
        DuckBall* d = ducks[i];
        if (d->Level() > choice->Level() && !d->IsBeShootTarget()) choice = d;
    }
    if (choice->Level() > damageLevel) Shoot(choice);
    else UseSkillEnd();
}

}  // namespace fm
