#pragma once
// Something a body did that a game mode may answer: a body appeared, a bomb was defused, a tentacle came
// or was cleared. The name is the body's own ("AppearBomb", "BombDie", "AppearMeteorite",
// "AppearTentacle", "TentacleDie"): the level mode answers an event with the skill event of the same
// name after "SkillEvent_", so a new kind's event needs no code in the modes.
#include <string_view>

#include "engine/Math.h"

namespace fm {

class DuckBall;

struct PondEvent {
    std::string_view name;
    Vec2 pos{0, 0};            // where it happened, when that matters
    DuckBall* duck = nullptr;  // the duck it happened to, if any
};

}  // namespace fm
