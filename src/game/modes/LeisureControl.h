#pragma once
// The leisure mode. Only the calls the game controller makes exist so far.
#include "data/SingleBehaviour.h"

namespace fm {

class DuckBall;
class RingBall;

class LeisureControl : public SingleBehaviour<LeisureControl> {
public:
    bool isHasComboReward = true;
    float duckLifeTimeExtend = 0;
    float comboWaitTime = 0.5f;

    void GameInit() {}
    void StartRun() {}
    void StopRun() {}
    void BackHome() {}
    void DuckDie(DuckBall* duck) {}
    void RingDie(RingBall* ring) {}
};

}  // namespace fm
