#pragma once
// The age and real-name gate's screen of the local platform stand-in: enter the game, or leave it.
// Layout names: EnterBtn, QuitBtn.
#include "ui/UiMenuBase.h"

namespace fm {

class UiButton;

class AgeGateMenu : public UiMenuBase {
public:
    UiButton* enterBtn = nullptr;
    UiButton* quitBtn = nullptr;

    void Awake() override;
    void Answer(bool enter);

protected:
    void OnBindEvent() override;
};

}  // namespace fm
