#pragma once
// The three skill functions a skill record may name in funcName or debuffFuncName. Each takes the
// record's number first and its text second.
#include <optional>
#include <string>

namespace fm {

enum class SkillFunction {
    Event_AddEquip,          // number: equipment level (truncated), text: equipment id
    Event_UpdateField,       // number: amount, text: LevelConfig field name
    Event_UpdateSkillEvent,  // number: amount, text: skill-event id
};

std::optional<SkillFunction> FindSkillFunction(const std::string& funcName);
const char* SkillFunctionName(SkillFunction function);
// Why this text cannot be the function's target (an unknown field or event, an empty equipment id),
// or nothing when it can.
std::optional<std::string> SkillTargetProblem(SkillFunction function, const std::string& text);

}  // namespace fm
