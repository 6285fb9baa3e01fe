#pragma once
// The wave spawner. Only the calls the game controller makes exist so far.
#include <vector>

#include "data/SingleBehaviour.h"

namespace fm {

class WaveData;

class WaveControl : public SingleBehaviour<WaveControl> {
public:
    bool isInit = false;
    float reviveToWaitCreateTime = 0;

    void Init(int initWaveIndex, const WaveData* waveData, float firstDelay, bool isAuto) {}
    void InitBallRate(const std::vector<int>* rates) {}
    void InitBallRateIds(const std::vector<std::string>* ids) {}
    void InitRingRateIds(const std::vector<int>* rates, const std::vector<std::string>* ids) {}
    void StartRun() {}
    void StopRun() {}
    void GameOver() {}
};

}  // namespace fm
