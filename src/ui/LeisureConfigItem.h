#pragma once
// One row of the leisure setup menu: a group of toggles of which one is on, each toggle carrying a
// LeisureConfigItemKey with the value of its choice. Init puts the row back to its default choice.
//
// Template fields: defaultToggle (the name of the toggle chosen by default). The row's toggles are found
// among its descendants, in layout order.
#include <string>
#include <vector>

#include "engine/Behaviour.h"

namespace fm {

class LeisureConfigItemKey;
class UiToggleGroup;

class LeisureConfigItem : public Behaviour {
public:
    UiToggleGroup* toggleGroup = nullptr;
    LeisureConfigItemKey* defaultToggle = nullptr;
    std::vector<LeisureConfigItemKey*> keys;

    void Init();
    // The value / body id of the first chosen toggle (0 / "" when none is).
    float GetValue() const;
    std::string GetField() const;
    // Chooses the toggle whose value is `value`; false when the row offers no such value.
    bool Choose(float value);

    void ReadFields(JsonReader& fields) override;
    void Awake() override;

private:
    const LeisureConfigItemKey* Chosen() const;
    std::string defaultToggleName_;
};

}  // namespace fm
