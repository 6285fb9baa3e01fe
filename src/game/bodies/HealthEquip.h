#pragma once
// The healer: while the run's hit points are below their limit it draws in the nearest plain level-1
// ring in reach and turns it into one hit point.
//
// The hit points belong to the level mode; it fills `hitPoints` when it registers its types, so the
// pond's bodies need no header of it. Unfilled, the healer finds nobody hurt and does nothing.
#include <functional>

#include "game/bodies/EquipBall.h"

namespace fm {

class HealthEquip : public EquipBall {
public:
    struct HitPoints {
        std::function<bool()> isBelowLimit;
        // Heals `v` hit points and shows "BloodReturnText" with `v` at the given position.
        std::function<void(int v, Vec2 pos)> heal;
    };
    static HitPoints hitPoints;

protected:
    void OnUseSkill() override;
};

}  // namespace fm
