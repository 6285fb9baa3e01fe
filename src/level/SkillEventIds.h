#pragma once
// The skill events a run can own. Owning one makes the level controller run the handler of the same
// name when its trigger happens; these ids are the keys of LevelConfig::SkillEventDic.
#include <array>
#include <string_view>

namespace fm {

inline constexpr std::array<std::string_view, 14> kSkillEventIds = {
    "SkillEvent_MergeDuck",       "SkillEvent_GetScore",      "SkillEvent_Combo3",
    "SkillEvent_Combo4",          "SkillEvent_Combo5",        "SkillEvent_AppearMeteorite",
    "SkillEvent_AppearBomb",      "SkillEvent_BombDie",       "SkillEvent_AppearTentacle",
    "SkillEvent_TentacleDie",     "SkillEvent_DuckDie",       "SkillEvent_ManualLiftingDuckL3",
    "SkillEvent_ManualLiftingDuckL4", "SkillEvent_ManualLiftingDuck",
};

inline bool IsSkillEventId(std::string_view id) {
    for (auto known : kSkillEventIds)
        if (known == id) return true;
    return false;
}

}  // namespace fm
