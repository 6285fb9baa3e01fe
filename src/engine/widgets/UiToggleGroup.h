#pragma once
// Toggles of which exactly one is on (unless `allowSwitchOff`): switching one on switches the others
// off, and the one that is on cannot be switched off by a click. When the group starts with none on,
// its first toggle is switched on.
// Template fields: allowSwitchOff.
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Scene.h"

namespace fm {

class UiToggle;

class UiToggleGroup : public Behaviour {
public:
    bool allowSwitchOff = false;

    // Toggles join through UiToggle::SetGroup.
    void Register(UiToggle* toggle);
    void Unregister(UiToggle* toggle);

    // Called by a toggle that has just been switched on.
    void NotifyToggleOn(UiToggle* toggle);
    // A toggle of the group may be switched off only if another is on or switching off is allowed.
    bool MaySwitchOff(const UiToggle* toggle) const;
    // Switches the first toggle on when none is (and switching off is not allowed); keeps only the first
    // of several that are on.
    void EnsureValidState();

    std::vector<UiToggle*> ActiveToggles() const;
    UiToggle* FirstActiveToggle() const;
    bool AnyTogglesOn() const { return FirstActiveToggle() != nullptr; }
    std::vector<UiToggle*> Toggles() const;

    void ReadFields(JsonReader& fields) override;
    void Start() override;

private:
    std::vector<Ref<UiToggle>> toggles_;
    bool started_ = false;
};

}  // namespace fm
