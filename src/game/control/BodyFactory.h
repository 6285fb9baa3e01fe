#pragma once
// How the game controller's creations place and start a body just taken from the registry: thrown in
// from outside a wall, placed ready at a point (merges, breaks, fissions), equipment inside the walls, a
// meteorite over a duck. Each is a task the controller starts and nobody waits for; the controller keeps
// the names (GameControl::CreateBall and the others).
#include <string>

#include "engine/Math.h"
#include "engine/Task.h"
#include "game/pond/Ball.h"

namespace fm {

class BodyFactory {
public:
    static Task<void> ThrownIn(std::string id, Ball::BallType ballType);
    // Ready in the water at `initPos`; with `keepInside`, moved inside the walls when its circle is not.
    static Task<void> Placed(std::string id, Ball::BallType ballType, Vec2 initPos, int initAngle, bool keepInside);
    static Task<void> Equip(std::string id, int level);
    // Falls on a ready duck among the first `duckCount` of the registry, or deep inside the pond.
    static Task<void> Meteorite(std::string id, int duckCount);
    // Places a body just outside a wall, heading in, and sets it going.
    static void ThrowIn(Ball* ball);
};

}  // namespace fm
