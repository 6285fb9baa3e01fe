#pragma once
// The level mode. Only the calls the game controller makes exist so far.
#include "data/SingleBehaviour.h"

namespace fm {

class DuckBall;
class RingBall;

class LevelControl : public SingleBehaviour<LevelControl> {
public:
    bool IsHasComboReward() const { return true; }
    bool IsBossLevel() const { return false; }

    void InitLevel() {}
    void StartRun() {}
    void StopRun() {}
    void BackHome() {}
    void DuckDie(DuckBall* duck) {}
    void RingDie(RingBall* ring) {}
    void GetScore(int score) {}
    void SetTimeScale(float v) {}
};

}  // namespace fm
