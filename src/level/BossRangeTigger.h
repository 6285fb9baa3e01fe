#pragma once
// The trigger circle with which rings find the boss parts near them. It comes with the boss; until
// then it collects nothing.
#include <vector>

#include "engine/Behaviour.h"

namespace fm {

class EnemyBossObjBase;

class BossRangeTigger : public Behaviour {
public:
    bool isRun = false;

    std::vector<EnemyBossObjBase*> balls() const { return {}; }
    void StartRun() { isRun = true; }
    void StopRun() { isRun = false; }
};

}  // namespace fm
