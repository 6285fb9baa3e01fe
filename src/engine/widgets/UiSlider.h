#pragma once
// A horizontal slider with a value 0..1. Touching or dragging along it sets the value from the touch's
// position; SetValue does the same from code. Either way a change calls `onValueChanged`, as if the
// slider had been moved. Its "Fill" descendant (a UiImage) shows the value as a horizontal fill and its
// "Handle" descendant (a UiRect) is anchored at the value.
// Template fields: interactable, value, fill, handle (descendant names).
#include <string>

#include "engine/Scene.h"
#include "engine/CallbackList.h"
#include "engine/widgets/UiSelectable.h"

namespace fm {

class UiImage;
class UiRect;

class UiSlider : public UiSelectable {
public:
    CallbackList<float> onValueChanged;

    float Value() const { return value_; }
    void SetValue(float value);
    void SetValueWithoutNotify(float value);

    UiImage* FillImage() const { return fill_.Get(); }
    void SetFillImage(UiImage* fill);
    void SetHandle(UiRect* handle);

    bool HandlesDrag() const override { return true; }
    void ReadFields(JsonReader& fields) override;
    void Awake() override;

protected:
    void OnPointerDown(Vec2 position) override;
    void OnPointerDrag(Vec2 position) override;

private:
    void SetFromPosition(Vec2 position);
    void ShowValue();
    float value_ = 0;
    Ref<UiImage> fill_;
    Ref<UiRect> handle_;
    std::string fillName_ = "Fill";
    std::string handleName_ = "Handle";
};

}  // namespace fm
