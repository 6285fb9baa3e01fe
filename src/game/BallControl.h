#pragma once
// Registry of the live pond bodies. Only the calls the game controller makes exist so far.
#include <vector>

#include "data/SingleBehaviour.h"
#include "game/DuckBall.h"

namespace fm {

class BallControl : public SingleBehaviour<BallControl> {
public:
    std::vector<DuckBall*> duckList;

    void Init() {}
    void StartRun() {}
    void StopRun() {}
    void GameOver() {}
    void UpdateTimeScale() {}
};

}  // namespace fm
