#pragma once
// A frame-animation effect (the bomb blast). Its looks arrive with the HUD; for now it only keeps its
// time and goes back to the pool when done.
#include "ui/PooledEffect.h"

namespace fm {

class EffectAnim : public PooledEffect {
public:
    void Play() { StartPlaying(); }
};

}  // namespace fm
