#pragma once
// One slider of the combo row: glides toward its target value at a steady speed and shows the fill in
// the full colour only when it is exactly full.
#include "engine/Behaviour.h"
#include "engine/Math.h"
#include "engine/Scene.h"

namespace fm {

class UiImage;
class UiSlider;

class CombProgressSlider : public Behaviour {
public:
    UiSlider* slider = nullptr;
    UiImage* sliderFillImg = nullptr;
    Color defaultValueColor{0.45f, 0.78f, 1.0f, 1.0f};
    Color maxValueColor{1.0f, 0.78f, 0.25f, 1.0f};
    float updateValueSpeed = 3.0f;
    float newValue = 0;
    int dir = 0;
    float currentValue = 0;

    void ReadFields(JsonReader& fields) override;
    void Awake() override;
    void Update(float dt) override;

    void UpdateValue(float v);
    void SetSliderValue(float v);
};

}  // namespace fm
