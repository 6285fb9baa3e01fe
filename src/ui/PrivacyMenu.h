#pragma once
// The privacy consent asked at the first start. The menu itself decides nothing: the scene assembly
// connects its buttons (agreeing goes on with the start, refusing ends the program).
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
};

}  // namespace fm
