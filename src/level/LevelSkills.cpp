#include "level/LevelSkills.h"

#include <algorithm>
#include <cmath>

#include "engine/Log.h"
#include "level/LevelConfig.h"
#include "level/SkillConfig.h"
#include "level/SkillFunctions.h"

namespace fm {

bool LevelSkills::AddSkill(const SkillConfig& config) {
    return Call(config.funcName, config.numValue, config.strValue, config.desc);
}

bool LevelSkills::AddUpgradeSkill(const UpgradeSkillConfig& config) {
    if (!AddSkill(config)) return false;
    if (!config.debuffFuncName.empty())
        Call(config.debuffFuncName, config.debuffNumValue, config.debuffStrValue, config.desc);
    return true;
}

bool LevelSkills::Call(const std::string& funcName, float numValue, const std::string& strValue,
                       const std::string& skillDesc) {
    auto function = FindSkillFunction(funcName);
    if (!function) {
        Log::Error("skill \"{}\": \"{}\" is not a skill function", skillDesc, funcName);
        return false;
    }
    bool applied = false;
    switch (*function) {
        case SkillFunction::Event_AddEquip: applied = Event_AddEquip(numValue, strValue); break;
        case SkillFunction::Event_UpdateField: applied = Event_UpdateField(numValue, strValue); break;
        case SkillFunction::Event_UpdateSkillEvent: applied = Event_UpdateSkillEvent(numValue, strValue); break;
    }
    if (!applied) Log::Info("skill \"{}\": {}({}, \"{}\") not applied", skillDesc, funcName, numValue, strValue);
    return applied;
}

bool LevelSkills::Event_AddEquip(float level, const std::string& id) {
    // Levels are small indexes; clamping first keeps a wild number from overflowing the conversion.
    return config_.AddEquip(id, static_cast<int>(std::clamp(std::trunc(level), -1.0e6f, 1.0e6f)));
}

bool LevelSkills::Event_UpdateField(float numValue, const std::string& fieldName) {
    // An unknown name fails the skill, so a purchase that would change nothing is not paid for.
    if (!config_.UpdateField(fieldName, numValue)) {
        Log::Error("skill field \"{}\" is not a run statistic", fieldName);
        return false;
    }
    return true;
}

bool LevelSkills::Event_UpdateSkillEvent(float numValue, const std::string& skillEventName) {
    if (!config_.UpdateSkillEvent(skillEventName, numValue)) {
        Log::Error("skill event \"{}\" does not exist", skillEventName);
        return false;
    }
    return true;
}

int LevelSkills::GetDiscountMoney(int money) const {
    float price = (1.0f - config_.MoneyDiscount()) * static_cast<float>(money);
    return std::max(0, static_cast<int>(std::ceil(price)));
}

}  // namespace fm
