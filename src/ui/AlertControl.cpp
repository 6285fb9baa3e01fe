#include "ui/AlertControl.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/widgets/UiText.h"

namespace fm {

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

}  // namespace fm
