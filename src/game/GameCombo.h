#pragma once
// The combo counter. Only the state the game controller reads exists so far.
#include "engine/Behaviour.h"

namespace fm {

class GameCombo : public Behaviour {
public:
    bool isInit = false;
    bool isComboRewarding = false;

    void Init(bool isHasComboReward, int a, int b) { isInit = true; }
    bool IsComboRewarding() const { return isComboRewarding; }
};

}  // namespace fm
