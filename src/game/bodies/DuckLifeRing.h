#pragma once
// The thin ring around a duck that empties as its life runs down, so the player sees at a glance which
// duck needs a ring first: green while calm, yellow and orange with the warning marks, and red and
// pulsing while the duck is going under. Hidden for ducks whose life does not run down. It sits on a
// child of the duck with a CircleRenderer and reads the duck each frame; the duck knows nothing of it.
#include "engine/Behaviour.h"

namespace fm {

class CircleRenderer;
class DuckBall;

class DuckLifeRing : public Behaviour {
public:
    void Awake() override;
    void Update(float dt) override;

private:
    DuckBall* duck_ = nullptr;
    CircleRenderer* ring_ = nullptr;
    float baseRadius_ = 0;
    float pulse_ = 0;
};

}  // namespace fm
