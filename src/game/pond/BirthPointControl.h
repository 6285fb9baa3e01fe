#pragma once
// Entry points for bodies thrown into the pond: a point just outside a random wall and the integer
// heading from there to the pond centre (the world origin).
#include "data/SingleBehaviour.h"
#include "engine/Math.h"

namespace fm {

class BirthPointControl : public SingleBehaviour<BirthPointControl> {
public:
    // A point 0.5 to 2 units beyond a random wall; `angle` receives the heading to the centre.
    Vec2 GetPosAndAngle(int& angle) const;
    // Degrees counter-clockwise from +x of the direction from `startPos` to `endPos`.
    float GetMoveAngle(Vec2 startPos, Vec2 endPos) const;
};

}  // namespace fm
