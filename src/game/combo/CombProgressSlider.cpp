/*
 * Moves the slider toward a target over several frames: UpdateValue stores the target and a
 * direction, and Update steps until it gets there, then rests with dir at 0.
 */
#include "game/combo/CombProgressSlider.h"

#include "engine/GameObject.h"
#include "engine/JsonReader.h"
#include "engine/widgets/UiImage.h"
#include "engine/widgets/UiSlider.h"

namespace fm {

void CombProgressSlider::ReadFields(JsonReader& fields) {
    defaultValueColor = fields.Colour("defaultValueColor", defaultValueColor);
    maxValueColor = fields.Colour("maxValueColor", maxValueColor);
    updateValueSpeed = fields.Float("updateValueSpeed", updateValueSpeed);
}

void CombProgressSlider::Awake() {
    if (!slider) slider = gameObject()->GetBehaviourInChildren<UiSlider>();
    if (slider && !sliderFillImg) sliderFillImg = slider->FillImage();
    // The first glide starts from where the slider already stands.
    currentValue = slider ? slider->Value() : 0;
}

void CombProgressSlider::UpdateValue(float v) {
    newValue = v;
    dir = v > currentValue ? 1 : (v < currentValue ? -1 : 0);
}

void CombProgressSlider::Update(float dt) {
    if (dir == 0) return;
    currentValue += dt * updateValueSpeed * static_cast<float>(dir);
    // A step that passes the target is pulled back to it: from 0.9 toward 1 at speed 3, a 0.05
    // second frame gives 1.05, stored as 1. The exact comparison with 1.0f in SetSliderValue
    // relies on this.
    if ((dir < 0 && currentValue <= newValue) || (dir > 0 && currentValue >= newValue)) {
        currentValue = newValue;
        dir = 0;
    }
    SetSliderValue(currentValue);
}

void CombProgressSlider::SetSliderValue(float v) {
    if (slider) slider->SetValueWithoutNotify(v);
    if (sliderFillImg) sliderFillImg->color = v == 1.0f ? maxValueColor : defaultValueColor;
}

}  // namespace fm
