/*
 * Connects the two consent buttons: agreeing calls OnPrivacyAgreed on the online services,
 * refusing quits the program.
 */
#include "services/PrivacyMenu.h"

#include "engine/App.h"
#include "engine/Log.h"
#include "engine/widgets/UiButton.h"
#include "services/OnlineControl.h"
#include "ui/MenuWidgets.h"

namespace fm {

void PrivacyMenu::Awake() {
    agreeBtn = FindWidget<UiButton>(gameObject(), "AgreeBtn");
    refuse = FindWidget<UiButton>(gameObject(), "Refuse");
}

void PrivacyMenu::OnBindEvent() {
    // A layout without one of the buttons leaves that choice unconnected.
    if (agreeBtn)
        KeepConnection(agreeBtn->onClick.Add([this] {
            Agress();
            OnlineControl::Instance()->OnPrivacyAgreed();
        }));
    if (refuse) KeepConnection(refuse->onClick.Add([this] { Refuse(); }));
}

void PrivacyMenu::Refuse() {
    Log::Info("拒绝同意,退出游戏");
    // Exit code 0 reports refusal as a normal end.
    App::Current().Quit(0);
}

}  // namespace fm
