#pragma once
// The card of the first boss a player meets: how to hurt it (a ring dropped on a surfaced part, the
// equipment's shots) and how its tentacles strike (a red mark first, then everything in it goes under).
// Shown once per data folder, like the tutorial; it pauses the fight until its button is pressed.
// Layout names: OkBtn.
#include "ui/UiMenuBase.h"

namespace fm {

class UiButton;

class BossCardMenu : public UiMenuBase {
public:
    UiButton* okBtn = nullptr;

    void Awake() override;
    // Shows the card when this player has not seen it yet; answers whether it is shown.
    static bool ShowIfFirstBoss();
    void Close();

protected:
    void OnBindEvent() override;
};

}  // namespace fm
