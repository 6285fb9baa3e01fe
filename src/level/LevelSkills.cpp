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
    if (auto problem = SkillTargetProblem(*function, strValue)) {
        Log::Error("skill \"{}\": {}: {}", skillDesc, funcName, *problem);
        return false;
    }
    bool applied = false;
    switch (*function) {
        case SkillFunction::Event_AddEquip: applied = Event_AddEquip(numValue, strValue); break;
        case SkillFunction::Event_UpdateField: applied = Event_UpdateField(numValue, strValue); break;
        case SkillFunction::Event_UpdateSkillEvent: applied = Event_UpdateSkillEvent(numValue, strValue); break;
    }
    // A valid skill that still does not apply (all equipment slots full) is part of play, not a fault.
    if (!applied) Log::Info("skill \"{}\": {}({}, \"{}\") not applied", skillDesc, funcName, numValue, strValue);
    return applied;
}

bool LevelSkills::Event_AddEquip(float level, const std::string& id) {
    // Levels are small indexes; clamping first keeps a wild number from overflowing the conversion.
    return config_.AddEquip(id, static_cast<int>(std::clamp(std::trunc(level), -1.0e6f, 1.0e6f)));
}

// An unknown name fails the skill, so a purchase that would change nothing is not paid for.
bool LevelSkills::Event_UpdateField(float numValue, const std::string& fieldName) {
    return config_.UpdateField(fieldName, numValue);
}

bool LevelSkills::Event_UpdateSkillEvent(float numValue, const std::string& skillEventName) {
    return config_.UpdateSkillEvent(skillEventName, numValue);
}

int LevelSkills::GetDiscountMoney(int money) const {
    float price = (1.0f - config_.MoneyDiscount()) * static_cast<float>(money);
    return std::max(0, static_cast<int>(std::ceil(price)));
}

}  // namespace fm
