#pragma once
// The splitter: fires at the highest-level duck in reach and splits it into a level-1 duck and a duck
// one level lower (a duck with a tentacle only loses the tentacle). Ducks at or below damageLevel (from
// otherNumValue, default 1) are left alone.
#include "game/bodies/FiringEquip.h"

namespace fm {

class FissionEquip : public FiringEquip {
public:
    int32_t damageLevel = 1;

protected:
    void OnInitEquip(const EquipConfig& config) override;
    void OnUseSkill() override;
    std::string BulletTemplate(bool atBoss) const override { return "FissionEquipBullet"; }
};

}  // namespace fm
