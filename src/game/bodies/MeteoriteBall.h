#pragma once
// The meteorite. Its fall and blast come with the hazards; until then it only has the run switches and
// the removal the registry relies on.
#include "engine/Behaviour.h"
#include "engine/Math.h"

namespace fm {

class MeteoriteBall : public Behaviour {
public:
    bool isRun = false;

    // The point it falls on.
    void Init(Vec2 target) { targetPos = target; }
    Vec2 targetPos;
    void StartRun() { isRun = true; }
    void StopRun() { isRun = false; }
    // Back to the registry and the pool.
    void Remove();
};

}  // namespace fm
