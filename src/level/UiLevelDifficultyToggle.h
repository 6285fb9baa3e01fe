#pragma once
// One difficulty of the preparation menu, carried by a toggle of its group: the number of normal levels
// before the boss, shown as "[{0}关+]" on the toggle's "LevelText".
// Template field: levelTotal (1 or more).
#include "engine/Behaviour.h"

namespace fm {

class UiText;
class UiToggle;

class UiLevelDifficultyToggle : public Behaviour {
public:
    int levelTotal = 0;
    UiText* levelText = nullptr;
    UiToggle* toggle = nullptr;

    int LevelTotal() const { return levelTotal; }

    void ReadFields(JsonReader& fields) override;
    void Awake() override;
};

}  // namespace fm
