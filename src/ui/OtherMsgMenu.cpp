/*
 * Connects the page's close button to Hide; when the layout lacks the button, nothing is
 * connected.
 */
#include "ui/OtherMsgMenu.h"

#include "engine/widgets/UiButton.h"
#include "ui/MenuWidgets.h"

namespace fm {

void OtherMsgMenu::Awake() { closeBtn2 = FindWidget<UiButton>(gameObject(), "CloseBtn2"); }

void OtherMsgMenu::OnBindEvent() {
    if (closeBtn2) KeepConnection(closeBtn2->onClick.Add([this] { Hide(); }));
}

}  // namespace fm
