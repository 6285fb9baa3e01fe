#pragma once
// The base of the bullets the level mode's equipment fires, which the pond registry lists. Their flight
// comes with the level mode; until then a bullet only has the removal the registry relies on.
#include "engine/Behaviour.h"

namespace fm {

class BulletBase : public Behaviour {
public:
    bool isRun = false;

    // Back to the registry and the pool.
    void Remove();
};

}  // namespace fm
