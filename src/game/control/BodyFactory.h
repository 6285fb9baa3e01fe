#pragma once
// How the game controller's creations place and start a body just taken from the registry: thrown in
// from outside a wall, placed ready at a point (merges, breaks, fissions), equipment inside the walls.
// Each is a task the controller (or a body kind's Enter) starts and nobody waits for; the controller
// keeps the names (GameControl::CreateBall and the others). A kind that comes another way says so in its
// own BodyKind::Enter.
#include <string>

#include "engine/Math.h"
#include "engine/Task.h"
#include "game/pond/Ball.h"

namespace fm {

class BodyFactory {
public:
    // The body thrown in, or null (logged) when none could be made.
    static Task<Ball*> ThrownIn(std::string id, Ball::BallType ballType);
    // Ready in the water at `initPos`; with `keepInside`, moved inside the walls when its circle is not.
    static Task<void> Placed(std::string id, Ball::BallType ballType, Vec2 initPos, int initAngle, bool keepInside);
    static Task<void> Equip(std::string id, int level);
    // Places a body just outside a wall, heading in, and sets it going.
    static void ThrowIn(Ball* ball);
};

}  // namespace fm
