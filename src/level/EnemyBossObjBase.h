#pragma once
// A part of the level mode's boss. The boss comes with the level mode; until then a part only takes
// the hits rings deal to it.
#include "engine/Behaviour.h"
#include "engine/Math.h"

namespace fm {

class EnemyBossObjBase : public Behaviour {
public:
    void Hurt(int damage, Vec2 pos) {}
};

}  // namespace fm
