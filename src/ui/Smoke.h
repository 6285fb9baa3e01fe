#pragma once
// A smoke puff drawn as a frame animation: Play runs `startAnimName`, whose end gives the object back to
// the pool.
// Template field: startAnimName.
#include <string>

#include "engine/Behaviour.h"

namespace fm {

class Animator;

class Smoke : public Behaviour {
public:
    Animator* anim = nullptr;
    std::string startAnimName = "start";

    void ReadFields(JsonReader& fields) override;
    void Awake() override;
    void Play();
    void PlayOver();
};

}  // namespace fm
