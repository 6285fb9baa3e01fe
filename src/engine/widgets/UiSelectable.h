#pragma once
// Base of the widgets that react to a touch (button, toggle, slider, scroll view). The UI system calls
// the Pointer* entry points for the touch that pressed this widget; a widget that is not interactable
// still takes the touch (it does not reach what lies behind) but does nothing with it.
#include "engine/Behaviour.h"
#include "engine/Math.h"

namespace fm {

class UiSelectable : public Behaviour {
public:
    bool Interactable() const { return interactable_; }
    void SetInteractable(bool interactable);
    bool IsPressed() const { return pressed_; }

    // Positions are canvas units.
    void PointerDown(Vec2 position);
    void PointerDrag(Vec2 position);
    void PointerUp(Vec2 position, bool inside);
    void PointerCancel();

    // True for widgets that use a drag themselves; a drag that starts on any other widget inside a scroll
    // view goes to the scroll view instead.
    virtual bool HandlesDrag() const { return false; }

    void ReadFields(JsonReader& fields) override;
    void OnDisable() override;

protected:
    virtual void OnPointerDown(Vec2 position) {}
    virtual void OnPointerDrag(Vec2 position) {}
    virtual void OnPointerUp(Vec2 position, bool inside) {}
    virtual void OnPointerCancel() {}
    // Looks follow state: normal, pressed, disabled.
    virtual void OnStateChanged() {}

private:
    bool interactable_ = true;
    bool pressed_ = false;
};

}  // namespace fm
