#pragma once
// A part of a boss as the pond's bodies meet it: rings and bullets hurt it, the freezing equipment slows
// it. The level mode's boss parts (EnemyBossObjBase) fill this in; the pond knows them only through it.
#include "engine/Behaviour.h"
#include "engine/Math.h"

namespace fm {

class BossPart : public Behaviour {
public:
    // `damage` points off the boss's life, hit at world position `pos`.
    virtual void Hurt(int damage, Vec2 pos) = 0;
    // The part's own time scale `v` for `resetTime` seconds (-1: the game's usual slow-motion time; 0: at
    // once back to the game's).
    virtual void UpdateTimeScale(float v, float resetTime) = 0;
};

}  // namespace fm
