#pragma once
// Shared by the short-lived effects: after `lifeTime` seconds of play the object goes back to the pool.
#include "engine/Behaviour.h"

namespace fm {

class PooledEffect : public Behaviour {
public:
    float lifeTime = 0.6f;

    void ReadFields(JsonReader& fields) override;
    void Update(float dt) override;

protected:
    void StartPlaying() { remaining_ = lifeTime; playing_ = true; }

private:
    float remaining_ = 0;
    bool playing_ = false;
};

}  // namespace fm
