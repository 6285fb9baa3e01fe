/*
 * Fills a reward-menu slot by joining two database records: the equipment record gives icons,
 * colour, refund and values, and the upgrade-skill record gives the name. FindEquipSlotLook first
 * sets defaults that need no equipment record and overwrites them once the item is found, so a
 * missing record still yields a slot with a name and a line icon. EquipCanRise reads the same
 * record and is what LevelControl::UpgradeEquip asks before it merges two slots.
 */
#include "level/EquipSlotLook.h"

#include <algorithm>

#include "data/GameDatabase.h"
#include "engine/Log.h"
#include "engine/TextTable.h"
#include "game/bodies/EquipConfigData.h"
#include "level/UpgradeSkillConfigData.h"

namespace fm {
namespace {

const EquipItemConfig* FindItem(const std::string& id) {
    const auto* data = GameDatabase::Instance() ? GameDatabase::Instance()->GetData<EquipConfigData>() : nullptr;
    return data ? data->GetItem(id) : nullptr;
}

EquipLevelValues ValuesOf(const EquipConfig& config) {
    return {config.cd, config.range, config.otherStringValue, config.otherNumValue};
}

// The selling skill's text begins with the equipment's name: "射击器：...", "Shooter: ..." (a translation
// keeps the name first, before its own language's colon).
std::string NameFromSkills(const std::string& id) {
    const auto* skills = GameDatabase::Instance() ? GameDatabase::Instance()->GetData<UpgradeSkillConfigData>() : nullptr;
    if (!skills) return id;
    for (const UpgradeSkillConfig& skill : skills->skills) {
        // An id that no skill sells falls through the loop and is shown as it stands.
        if (skill.funcName != "Event_AddEquip" || skill.strValue != id) continue;
        size_t colon = skill.desc.find("：");  // not shown: where the record's name ends
        if (colon == std::string::npos) colon = skill.desc.find(": ");
        return colon == std::string::npos ? skill.desc : skill.desc.substr(0, colon);
    }
    return id;
}

}  // namespace

EquipSlotLook FindEquipSlotLook(const std::string& id, int level) {
    EquipSlotLook look;
    look.name = NameFromSkills(id);
    look.iconLineImg = "Assets/Art/levelmenus/slot_line.svg";
    look.isMax = true;
    const EquipItemConfig* item = FindItem(id);
    if (!item) {
        Log::Error("equipment \"{}\" has no record in EquipConfigData; its slot shows no values", id);
        return look;
    }
    size_t last = item->equipConfigs.size() - 1;  // the record holds at least one level
    // With three levels last is 2, so level 5 shows as 2 and level -1 as 0.
    size_t at = static_cast<size_t>(std::clamp(level, 0, static_cast<int>(last)));
    const EquipConfig& config = item->equipConfigs[at];
    look.iconImg = item->iconImg;
    look.iconLineImg = item->iconLineImg;
    if (at < item->levelColors.size()) look.levelColor = item->levelColors[at];
    look.recovery = config.recovery;
    look.values = ValuesOf(config);
    look.isMax = config.isMax || at == last;
    // The test against last above guarantees that at + 1 exists here, even in a record where no
    // level sets isMax.
    if (!look.isMax) look.nextValues = ValuesOf(item->equipConfigs[at + 1]);
    return look;
}

bool EquipCanRise(const std::string& id, int level) {
    const EquipItemConfig* item = FindItem(id);
    // A level out of range is refused here, not clamped as in the look. With three levels, 0 and 1
    // may rise; 2 may not, since 2 + 1 reaches the size.
    if (!item || level < 0 || level + 1 >= static_cast<int>(item->equipConfigs.size())) return false;
    return !item->equipConfigs[static_cast<size_t>(level)].isMax;
}

}  // namespace fm
