#pragma once
// A one-shot frame animation (the bomb blast): Play runs the state `animName`, and the end of that state
// gives the object back to the pool.
// Template field: animName.
#include <string>

#include "engine/Behaviour.h"

namespace fm {

class Animator;

class EffectAnim : public Behaviour {
public:
    Animator* anim = nullptr;
    std::string animName = "play";

    void ReadFields(JsonReader& fields) override;
    void Awake() override;
    void Play();
    void AnimOver();
};

}  // namespace fm
