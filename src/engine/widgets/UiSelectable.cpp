/*
 * Keeps the pressed flag of a touch widget in step with its hooks. The flag changes first, then
 * OnStateChanged runs, then the hook for the event, so both hooks already see the new state.
 */
#include "engine/widgets/UiSelectable.h"

#include "engine/JsonReader.h"

namespace fm {

void UiSelectable::SetInteractable(bool interactable) {
    if (interactable_ == interactable) return;
    interactable_ = interactable;
    // A press is dropped without OnPointerCancel; a later drag or release finds pressed_ false and
    // does nothing.
    if (!interactable) pressed_ = false;
    OnStateChanged();
}

void UiSelectable::PointerDown(Vec2 position) {
    if (!interactable_) return;
    pressed_ = true;
    OnStateChanged();
    OnPointerDown(position);
}

void UiSelectable::PointerDrag(Vec2 position) {
    if (pressed_) OnPointerDrag(position);
}

void UiSelectable::PointerUp(Vec2 position, bool inside) {
    if (!pressed_) return;
    pressed_ = false;
    OnStateChanged();
    OnPointerUp(position, inside);
}

void UiSelectable::PointerCancel() {
    if (!pressed_) return;
    pressed_ = false;
    OnStateChanged();
    OnPointerCancel();
}

void UiSelectable::OnDisable() { PointerCancel(); }

void UiSelectable::ReadFields(JsonReader& fields) { interactable_ = fields.Bool("interactable", interactable_); }

}  // namespace fm
