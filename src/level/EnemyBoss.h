#pragma once
// The boss of the boss level. It comes with its own piece of work; until then this holds only the calls
// the level controller makes on it, and they do nothing (no "EnemyBoss" template exists yet, so the
// pool gives no boss and the boss level plays on without one).
#include "engine/Behaviour.h"

namespace fm {

class EnemyBoss : public Behaviour {
public:
    void Init(int life, int tentacleCount) {}
    void StartRun() {}
    void StopRun() {}
    void ForceHide() {}
    void UnForceHide() {}
    void UpdateTimeScale() {}
    // Leaves the pond and goes back to the pool.
    void Remove() {}
};

}  // namespace fm
