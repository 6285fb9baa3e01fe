#pragma once
// The net: draws in the nearest plain level-1 ring in reach at every use, and every needRingCount rings
// (from otherNumValue) weaves a big universal ring next to itself, a little toward the pond's centre.
#include "game/bodies/EquipBall.h"

namespace fm {

class FishingNetEquip : public EquipBall {
public:
    int32_t needRingCount = 3;
    int32_t currentRingCount = 0;

    // Where the big ring appears for a net at `pos`: one unit toward 0 on each axis.
    static Vec2 BigRingPos(Vec2 pos);

protected:
    void OnInitEquip(const EquipConfig& config) override;
    void OnUseSkill() override;
};

}  // namespace fm
