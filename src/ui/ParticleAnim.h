#pragma once
// A one-shot particle effect (smoke puff, stars, the boss's hurt smoke): Play starts it, and when its
// last particle is gone the object gives itself back to the pool.
#include "engine/Behaviour.h"

namespace fm {

class ParticleEmitter;

class ParticleAnim : public Behaviour {
public:
    ParticleEmitter* particle = nullptr;

    void Awake() override;
    void Play();
    void PlayOver();

private:
    unsigned plays_ = 0;
};

}  // namespace fm
