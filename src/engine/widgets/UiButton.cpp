/*
 * Turns the selectable state into a colour and picture on the object's UiImage, and a release
 * inside the button into onClick. Touch and code clicks both go through Click, so the same checks
 * apply to both.
 */
#include "engine/widgets/UiButton.h"

#include "engine/GameObject.h"
#include "engine/JsonReader.h"
#include "engine/widgets/UiColour.h"
#include "engine/widgets/UiImage.h"

namespace fm {

void UiButton::ReadFields(JsonReader& f) {
    UiSelectable::ReadFields(f);
    normalColor = ReadUiColour(f, "normalColor", normalColor);
    pressedColor = ReadUiColour(f, "pressedColor", pressedColor);
    disabledColor = ReadUiColour(f, "disabledColor", disabledColor);
    pressedPicture = f.String("pressedPicture", pressedPicture);
    disabledPicture = f.String("disabledPicture", disabledPicture);
}

UiImage* UiButton::Target() const { return Object().GetBehaviour<UiImage>(); }

// Puts the starting look on the image without waiting for a first state change.
void UiButton::Awake() { OnStateChanged(); }

void UiButton::Click() {
    if (Interactable() && IsActiveAndEnabled()) onClick.Invoke();
}

void UiButton::OnPointerUp(Vec2 position, bool inside) {
    if (inside) Click();
}

void UiButton::OnStateChanged() {
    UiImage* image = Target();
    if (!image) return;
    // Disabled wins over pressed. Because one branch is a temporary, the whole expression yields a
    // copy, which the reference keeps alive.
    const std::string& look = !Interactable() ? disabledPicture : IsPressed() ? pressedPicture : std::string();
    image->color = !Interactable() ? disabledColor : IsPressed() ? pressedColor : normalColor;
    // The normal picture is whatever the image shows (code may change it); a look picture only stands in
    // for it while that look lasts.
    if (!look.empty()) {
        // Saved only on entering a look: going straight from pressed to disabled must not store
        // the pressed picture as the normal one.
        if (!swapped_) normalPicture_ = image->Picture();
        swapped_ = true;
        image->SetPicture(look);
    } else if (swapped_) {
        swapped_ = false;
        image->SetPicture(normalPicture_);
    }
}

}  // namespace fm
