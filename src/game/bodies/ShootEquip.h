#pragma once
// The shooter: rescues ducks of exactly one level (damageLevel, from otherNumValue), the one of them
// with the least life left, with a bullet; on the boss level it fires at the nearest boss part when no
// duck at all is listed.
#include "game/bodies/FiringEquip.h"

namespace fm {

class ShootEquip : public FiringEquip {
public:
    int32_t damageLevel = 1;

protected:
    void OnInitEquip(const EquipConfig& config) override;
    void OnUseSkill() override;
    std::string BulletTemplate(bool atBoss) const override;
};

}  // namespace fm
