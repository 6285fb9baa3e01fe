#pragma once
// One choice of a leisure setup row, carried by a toggle of the row's group: strKey is the body id of a
// rate row ("Bomb", "Meteorite", "Tentacle" or a duck template) and empty elsewhere; numKey is the value
// of the choice (seconds, a rate, 0 / 1 for off / on). Choosing it plays the click sound.
//
// Template fields: strKey, numKey. An unknown body id or a negative value is a layout error at load.
#include <string>

#include "engine/Behaviour.h"

namespace fm {

class UiToggle;

class LeisureConfigItemKey : public Behaviour {
public:
    std::string strKey;
    float numKey = 0;
    UiToggle* toggle = nullptr;
    // Set while the menu puts the row to its default, which is not the player's choice.
    bool quiet = false;

    const std::string& StrKey() const { return strKey; }
    float NumKey() const { return numKey; }
    void Click();

    // Whether `id` names a body the spawner can make: a hazard, a tentacle or a template of the assets.
    static bool IsKnownBodyId(const std::string& id);

    void ReadFields(JsonReader& fields) override;
    void Awake() override;
};

}  // namespace fm
