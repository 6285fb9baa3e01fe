#pragma once
// The choice of mode. The endless mode costs one energy and starts at once; with none left the energy
// offer opens and the menu stays.
// Layout names: EndlessModeBtn, LevelModeBtn, LeisureModeBtn, BackBtn (back to the home menu).
#include "ui/UiMenuBase.h"

namespace fm {

class UiButton;

class GameModeMenu : public UiMenuBase {
public:
    UiButton* endlessModeBtn = nullptr;
    UiButton* levelModeBtn = nullptr;
    UiButton* leisureModeBtn = nullptr;
    UiButton* backBtn = nullptr;

    void Awake() override;
    void EnterEndless();
    void EnterLevel();
    void EnterLeisure();
    void Back();

protected:
    void OnBindEvent() override;
};

}  // namespace fm
