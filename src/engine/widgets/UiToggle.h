#pragma once
// An on/off switch. A click flips it (within a group, a click on the one that is on does nothing).
// Its "Checkmark" child (or `checkmark`) is shown while it is on. `onValueChanged` reports every change,
// from a click or from SetIsOn.
// Template fields: interactable, isOn, checkmark (name of a descendant; default "Checkmark"), joinParentGroup
// (joins the UiToggleGroup of the nearest ancestor that has one).
#include <string>

#include "engine/Scene.h"
#include "engine/CallbackList.h"
#include "engine/widgets/UiSelectable.h"

namespace fm {

class UiToggleGroup;

class UiToggle : public UiSelectable {
public:
    CallbackList<bool> onValueChanged;

    bool IsOn() const { return isOn_; }
    // Changes the state and reports it; refused (returns false) when a group forbids switching this off.
    bool SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);

    void SetGroup(UiToggleGroup* group);
    UiToggleGroup* Group() const { return group_.Get(); }
    void SetCheckmark(GameObject* checkmark);

    void ReadFields(JsonReader& fields) override;
    void Awake() override;
    void OnDestroy() override;

protected:
    void OnPointerUp(Vec2 position, bool inside) override;

private:
    void ShowState();
    bool isOn_ = false;
    Ref<UiToggleGroup> group_;
    ObjectRef checkmark_;
    std::string checkmarkName_ = "Checkmark";
    bool joinParentGroup_ = false;
};

}  // namespace fm
