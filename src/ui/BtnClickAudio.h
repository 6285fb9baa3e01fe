#pragma once
// Gives the button on its own object the click sound.
#include "engine/Behaviour.h"

namespace fm {

class UiButton;

class BtnClickAudio : public Behaviour {
public:
    UiButton* btn = nullptr;

    void Awake() override;
    void Click();
};

}  // namespace fm
