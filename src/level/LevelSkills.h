#pragma once
// Applying skills to the run statistics: the three skill functions, the entry points the level
// controller forwards its own AddSkill / AddInitSkill / AddUpgradeSkill to, and the discounted price.
// A skill only ever changes the statistics; nothing here reaches into the pond or the menus, so the
// level controller owns one of these next to its LevelConfig and calls it between levels.
#include <string>

namespace fm {

class LevelConfig;
struct SkillConfig;
struct UpgradeSkillConfig;

class LevelSkills {
public:
    explicit LevelSkills(LevelConfig& config) : config_(config) {}

    // Applies the skill's function; false (logged) when the function is unknown or refuses.
    bool AddSkill(const SkillConfig& config);
    bool AddInitSkill(const SkillConfig& config) { return AddSkill(config); }
    // Applies a bought skill, then its debuff when it has one. The debuff's answer is ignored: a debuff
    // that cannot apply never undoes the skill it came with.
    bool AddUpgradeSkill(const UpgradeSkillConfig& config);

    bool Event_AddEquip(float level, const std::string& id);
    bool Event_UpdateField(float numValue, const std::string& fieldName);
    bool Event_UpdateSkillEvent(float numValue, const std::string& skillEventName);

    // The price after the current discount, rounded up, never below 0.
    int GetDiscountMoney(int money) const;

private:
    bool Call(const std::string& funcName, float numValue, const std::string& strValue, const std::string& skillDesc);

    LevelConfig& config_;
};

}  // namespace fm
