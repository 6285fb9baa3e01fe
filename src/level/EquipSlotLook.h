#pragma once
// What an equipment slot of the reward menu shows about one equipment at one level: its name and icon,
// its level colour, the sale refund and the values of the level (and of the next one), read from the
// equipment record. The name comes from the skill that sells the equipment ("射击器：..."), the only
// place the game names it.
#include <optional>
#include <string>

#include "engine/Math.h"

namespace fm {

struct EquipLevelValues {
    float cd = 0;
    float range = 0;
    std::string otherStringValue;  // empty: no third value
    float otherNumValue = 0;
};

struct EquipSlotLook {
    std::string name;
    std::string iconImg;
    std::string iconLineImg;
    Color levelColor{1, 1, 1, 1};
    int recovery = 0;
    std::optional<EquipLevelValues> values;      // none: the equipment has no record
    std::optional<EquipLevelValues> nextValues;  // none at the last level
    bool isMax = false;                          // no upgrade from here (also without a record)
};

// The look of equipment `id` at `level` (0-based). A level beyond the record shows as its last level.
EquipSlotLook FindEquipSlotLook(const std::string& id, int level);

// False when `id` at `level` is at its last configured level (or has no record): two such slots are
// not merged.
bool EquipCanRise(const std::string& id, int level);

}  // namespace fm
