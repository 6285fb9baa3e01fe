/*
 * Shows one line of text for showTime seconds and keeps it off the contents of the menu on top.
 * Alert sets the text, restarts the countdown and shows the line; Update counts down, hides it at
 * the end, and places it again when the top menu changes.
 */
#include "ui/AlertControl.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/widgets/UiRect.h"
#include "engine/widgets/UiText.h"
#include "ui/AlertPlacement.h"
#include "ui/MenuWidgets.h"
#include "ui/UiMgr.h"

namespace fm {

void AlertControl::Awake() {
    // Made without its layout (no alert line to show): alerts are only logged.
    if (!gameObject()->GetBehaviour<UiRect>()) return;
    if (!container) container = FindWidgetObject(gameObject(), "AlertLine");
    if (!alertText) alertText = FindWidget<UiText>(gameObject(), "AlertText");
    // Read before Place can move the line, since every later shift is measured from here.
    if (auto* rect = container ? container->GetBehaviour<UiRect>() : nullptr) usualPosition_ = rect->AnchoredPosition();
    Hide();
}

void AlertControl::Alert(const std::string& t) {
    lastAlert = t;
    Log::Info("alert: {}", t);
    if (alertText) alertText->SetText(t);
    time = showTime;
    Show();
}

void AlertControl::Show() {
    if (!container) return;
    container->SetActive(true);
    Place();
}

void AlertControl::Hide() {
    if (container) container->SetActive(false);
}

void AlertControl::Update(float dt) {
    if (time <= 0) return;
    time -= dt;
    if (time <= 0) Hide();
    else if (TopMenu() != placedFor_.Get()) Place();
}

UiMenuBase* AlertControl::TopMenu() {
    if (!UiMgr::HasInstance()) return nullptr;
    UiMgr* ui = UiMgr::Instance();
    // Walked from the back, where the menu drawn last stands. An entry's menu may be gone, hence
    // the null test.
    for (auto it = ui->uiMenuList.rbegin(); it != ui->uiMenuList.rend(); ++it)
        if (UiMenuBase* menu = it->Get(); menu && menu->IsShow() && menu->gameObject()->ActiveInHierarchy()) return menu;
    return nullptr;
}

void AlertControl::Place() {
    auto* line = container->GetBehaviour<UiRect>();
    auto* area = container->Parent() ? container->Parent()->GetBehaviour<UiRect>() : nullptr;
    if (!line || !area) return;
    UiMenuBase* top = TopMenu();
    placedFor_.Reset(top);
    // Put back first, so that the box measured below is the unshifted one. Otherwise a line
    // already moved by 40 would be measured there, and the new shift would be added to the wrong
    // place.
    line->SetAnchoredPosition(usualPosition_);
    if (!top) return;
    UiBox range = area->ComputeCanvasBox();
    float dy = AlertPlacement::ShiftOver(top->gameObject(), line->ComputeCanvasBox(), range);
    line->SetAnchoredPosition(usualPosition_ + Vec2{0, dy});
}

}  // namespace fm
