#pragma once
// The information page (about the game, the privacy terms with their links), opened from the settings.
// Layout name: CloseBtn2.
#include "ui/UiMenuBase.h"

namespace fm {

class UiButton;

class OtherMsgMenu : public UiMenuBase {
public:
    UiButton* closeBtn2 = nullptr;

    void Awake() override;

protected:
    void OnBindEvent() override;
};

}  // namespace fm
