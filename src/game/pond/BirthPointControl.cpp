/*
 * Pairs a random point from WallControl with the atan2 heading that leads from it to the origin.
 */
#include "game/pond/BirthPointControl.h"

#include <cmath>

#include "game/pond/WallControl.h"

namespace fm {

Vec2 BirthPointControl::GetPosAndAngle(int& angle) const {
    Vec2 p = WallControl::Instance()->GetRandomOutWallPoint();
    // The cast cuts toward zero: from (-10, 3) the heading of about -16.7 becomes -16.
    angle = static_cast<int>(GetMoveAngle(p, {0, 0}));
    return p;
}

float BirthPointControl::GetMoveAngle(Vec2 s, Vec2 e) const { return std::atan2(e.y - s.y, e.x - s.x) * 180.0f / kPi; }

}  // namespace fm
