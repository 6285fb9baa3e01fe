#pragma once
// The privacy consent asked at the first start: agreeing goes on with the start (the online services take
// over), refusing ends the program.
// Layout names: AgreeBtn, Refuse.
#include "ui/UiMenuBase.h"

namespace fm {

class UiButton;

class PrivacyMenu : public UiMenuBase {
public:
    UiButton* agreeBtn = nullptr;
    UiButton* refuse = nullptr;

    void Awake() override;
    void Agress() {}
    void Refuse();

protected:
    void OnBindEvent() override;
};

}  // namespace fm
