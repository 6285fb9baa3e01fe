#include "level/EquipSlotLook.h"

#include <algorithm>
#include <array>

#include "data/GameDatabase.h"
#include "level/UpgradeSkillConfigData.h"

namespace fm {
namespace {

// Level colours from the first level up: grey, green, blue, purple, orange.
constexpr std::array<Color, 5> kLevelColors{{{0.55f, 0.6f, 0.65f, 1}, {0.3f, 0.69f, 0.31f, 1}, {0.12f, 0.53f, 0.9f, 1},
                                             {0.61f, 0.15f, 0.69f, 1}, {1.0f, 0.6f, 0.0f, 1}}};

}  // namespace

EquipSlotLook FindEquipSlotLook(const std::string& id, int level) {
    EquipSlotLook look;
    look.name = id;
    look.iconLineImg = "Assets/Art/levelmenus/slot_line.svg";
    look.levelColor = kLevelColors[static_cast<size_t>(std::clamp(level, 0, static_cast<int>(kLevelColors.size()) - 1))];
    const auto* skills = GameDatabase::Instance() ? GameDatabase::Instance()->GetData<UpgradeSkillConfigData>() : nullptr;
    if (!skills) return look;
    for (const UpgradeSkillConfig& skill : skills->skills) {
        if (skill.funcName != "Event_AddEquip" || skill.strValue != id) continue;
        look.iconImg = skill.img;
        // The skill's text begins with the equipment's name: "射击器：...".
        size_t colon = skill.desc.find("：");
        look.name = colon == std::string::npos ? skill.desc : skill.desc.substr(0, colon);
        break;
    }
    return look;
}

}  // namespace fm
