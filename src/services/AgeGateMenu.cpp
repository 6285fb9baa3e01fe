/*
 * Turns the two buttons of the age gate's screen into the platform's answer, true for enter and
 * false for quit, and hides the menu after either.
 */
#include "services/AgeGateMenu.h"

#include "engine/widgets/UiButton.h"
#include "sdk/PlatformScreens.h"
#include "services/OnlineControl.h"
#include "ui/MenuWidgets.h"

namespace fm {

void AgeGateMenu::Awake() {
    enterBtn = FindWidget<UiButton>(gameObject(), "EnterBtn");
    quitBtn = FindWidget<UiButton>(gameObject(), "QuitBtn");
}

void AgeGateMenu::OnBindEvent() {
    if (enterBtn) KeepConnection(enterBtn->onClick.Add([this] { Answer(true); }));
    if (quitBtn) KeepConnection(quitBtn->onClick.Add([this] { Answer(false); }));
}

void AgeGateMenu::Answer(bool enter) {
    // With a platform that does not implement IPlatformScreens the cast gives null and the menu
    // only hides.
    if (auto* platform = dynamic_cast<IPlatformScreens*>(&OnlineControl::Instance()->Sdk())) platform->AnswerAgeGate(enter);
    Hide();
}

}  // namespace fm
