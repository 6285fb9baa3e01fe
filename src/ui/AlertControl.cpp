#include "ui/AlertControl.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/widgets/UiRect.h"
#include "engine/widgets/UiText.h"
#include "ui/MenuWidgets.h"

namespace fm {

void AlertControl::Awake() {
    // Made without its layout (no alert line to show): alerts are only logged.
    if (!gameObject()->GetBehaviour<UiRect>()) return;
    if (!container) container = FindWidgetObject(gameObject(), "AlertLine");
    if (!alertText) alertText = FindWidget<UiText>(gameObject(), "AlertText");
    if (auto* rect = container ? container->GetBehaviour<UiRect>() : nullptr) defaultY_ = rect->AnchoredPosition().y;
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
    if (container) container->SetActive(true);
}

void AlertControl::Hide() {
    if (container) container->SetActive(false);
}

void AlertControl::Update(float dt) {
    if (time <= 0) return;
    time -= dt;
    if (time <= 0) Hide();
}

void AlertControl::PlaceAt(float y) {
    if (auto* rect = container ? container->GetBehaviour<UiRect>() : nullptr) rect->SetAnchoredPosition({rect->AnchoredPosition().x, y});
}

void AlertControl::PlaceAtDefault() { PlaceAt(defaultY_); }

}  // namespace fm
