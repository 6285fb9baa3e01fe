/*
 * Turns a touch position or a number set from code into a value kept within 0..1 and mirrors it in
 * the fill and the handle. Touches pass through SetFromPosition into SetValue, the one path that
 * calls the listeners. Awake looks the two parts up by name, so ReadFields has to come before it
 * for template names to count.
 */
#include "engine/widgets/UiSlider.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/JsonReader.h"
#include "engine/ObjectFind.h"
#include "engine/widgets/UiImage.h"
#include "engine/widgets/UiRect.h"

namespace fm {

void UiSlider::ReadFields(JsonReader& f) {
    UiSelectable::ReadFields(f);
    value_ = std::clamp(f.Float("value", value_), 0.0f, 1.0f);
    fillName_ = f.String("fill", fillName_);
    handleName_ = f.String("handle", handleName_);
}

void UiSlider::Awake() {
    if (!fill_)
        if (auto* o = FindDescendant(&Object(), fillName_)) fill_.Reset(o->GetBehaviour<UiImage>());
    if (!handle_)
        if (auto* o = FindDescendant(&Object(), handleName_)) handle_.Reset(o->GetBehaviour<UiRect>());
    if (auto* fill = fill_.Get()) fill->fillMethod = FillMethod::Horizontal, fill->fillOrigin = FillOrigin::Left;
    ShowValue();
}

void UiSlider::SetFillImage(UiImage* fill) {
    fill_.Reset(fill);
    if (fill) fill->fillMethod = FillMethod::Horizontal, fill->fillOrigin = FillOrigin::Left;
    ShowValue();
}

void UiSlider::SetHandle(UiRect* handle) {
    handle_.Reset(handle);
    ShowValue();
}

void UiSlider::SetValue(float value) {
    value = std::clamp(value, 0.0f, 1.0f);
    // Dragging on past an end clamps to the same value again, so the listeners are not called for
    // it.
    if (value == value_) return;
    value_ = value;
    ShowValue();
    onValueChanged.Invoke(value_);
}

void UiSlider::SetValueWithoutNotify(float value) {
    value_ = std::clamp(value, 0.0f, 1.0f);
    ShowValue();
}

void UiSlider::ShowValue() {
    if (auto* fill = fill_.Get()) fill->SetFillAmount(value_);
    if (auto* handle = handle_.Get()) handle->anchorMin.x = handle->anchorMax.x = value_;
}

void UiSlider::OnPointerDown(Vec2 position) { SetFromPosition(position); }
void UiSlider::OnPointerDrag(Vec2 position) { SetFromPosition(position); }

void UiSlider::SetFromPosition(Vec2 position) {
    const UiRect* rect = Object().GetBehaviour<UiRect>();
    if (!rect) return;
    const UiBox& box = rect->CanvasBox();
    // Avoids a division by zero. With x0 = 100 and width 400, a touch at 200 gives 0.25; one
    // beyond an edge is clamped by SetValue.
    if (box.Width() <= 0) return;
    SetValue((position.x - box.x0) / box.Width());
}

}  // namespace fm
