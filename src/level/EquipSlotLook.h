#pragma once
// What an equipment slot of the reward menu shows about one equipment at one level: its name and icon,
// its level colour, the sale refund and the values of the level (and of the next one).
//
// The equipment records (with cooldowns, ranges and refunds per level) come with the equipment bodies;
// until they are in the game the look is made from the skill that sells the equipment (name and icon),
// with no values and a refund of 0, and every level may still be raised.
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
    std::optional<EquipLevelValues> values;      // none: the records are not there
    std::optional<EquipLevelValues> nextValues;  // none at the last level (or without records)
    bool isMax = false;
};

// The look of equipment `id` at `level` (0-based).
EquipSlotLook FindEquipSlotLook(const std::string& id, int level);

}  // namespace fm
