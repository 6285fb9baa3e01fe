#include "game/bodies/ShootEquip.h"

#include "engine/Random.h"
#include "game/bodies/DuckBall.h"

namespace fm {

void ShootEquip::OnInitEquip(const EquipConfig& config) { damageLevel = static_cast<int32_t>(config.otherNumValue); }

void ShootEquip::OnUseSkill() {
    std::vector<DuckBall*> ducks;
    for (Ball* b : GetTargets())
        if (auto* d = dynamic_cast<DuckBall*>(b)) ducks.push_back(d);
    if (ducks.empty()) {
        ShootBossOrEnd();
        return;
    }
    // The choice leaves a duck of another level at once; among ducks of the shooter's level the one
    // nearest to drowning that nobody is shooting wins.
    DuckBall* choice = ducks.front();
    float life = choice->CurrentLife();
    for (size_t i = 1; i < ducks.size(); ++i) {
        DuckBall* d = ducks[i];
        if (choice->Level() != damageLevel) {
            choice = d;
            life = d->CurrentLife();
        } else if (!d->IsBeShootTarget() && d->Level() == damageLevel && d->CurrentLife() < life) {
            choice = d;
            life = d->CurrentLife();
        }
    }
    if (!choice->IsBeShootTarget() && choice->Level() == damageLevel) Shoot(choice);
    else UseSkillEnd();
}

std::string ShootEquip::BulletTemplate(bool atBoss) const {
    if (atBoss) return "ShootEquipBullet1";
    return Random::Range(0, 100) <= 50 ? "ShootEquipBullet0" : "ShootEquipBullet1";
}

}  // namespace fm
