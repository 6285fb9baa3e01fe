#pragma once
// A button: a touch that goes down and comes up on it clicks it. Its looks (colour and, optionally,
// picture for normal, pressed and disabled) are put on the UiImage of its own object.
// Template fields: interactable, normalColor, pressedColor, disabledColor, pressedPicture, disabledPicture.
#include <string>

#include "engine/Math.h"
#include "engine/CallbackList.h"
#include "engine/widgets/UiSelectable.h"

namespace fm {

class UiImage;

class UiButton : public UiSelectable {
public:
    Color normalColor{1, 1, 1, 1};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    std::string pressedPicture;   // empty: the normal picture
    std::string disabledPicture;

    CallbackList<> onClick;

    // Clicks it from code, as a touch would (nothing happens while it is not interactable).
    void Click();

    void ReadFields(JsonReader& fields) override;
    void Awake() override;

protected:
    void OnPointerUp(Vec2 position, bool inside) override;
    void OnStateChanged() override;

private:
    UiImage* Target() const;
    std::string normalPicture_;
    bool swapped_ = false;
};

}  // namespace fm
