#pragma once
// A bullet of the level mode's equipment. Its flight comes with the level mode; until then it only has
// the removal the registry relies on.
#include "engine/Behaviour.h"

namespace fm {

class BulletBase : public Behaviour {
public:
    bool isRun = false;

    // Back to the registry and the pool.
    void Remove();
};

}  // namespace fm
