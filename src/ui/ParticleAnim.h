#pragma once
// A particle effect placed by the game controller. Its looks arrive with the HUD; for now it only
// keeps its time and goes back to the pool when done.
#include "ui/PooledEffect.h"

namespace fm {

class ParticleAnim : public PooledEffect {
public:
    void Play() { StartPlaying(); }
};

}  // namespace fm
