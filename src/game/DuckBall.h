#pragma once
// The duck. Until the pond bodies are built it only holds its life and look number.
#include "game/Ball.h"

namespace fm {

class DuckBall : public Ball {
public:
    float LifeTime = 0;
    float currentLifeTime = -1;
    int index = 1;

    int Index() const { return index; }
    // Life back to `reviveTime`, or to the base life when it is -1.
    void Revive(float reviveTime) { currentLifeTime = reviveTime == -1 ? LifeTime : reviveTime; }
};

}  // namespace fm
