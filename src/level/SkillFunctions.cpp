/*
 * Turns the function names in skill records into enum values and judges whether a text can be that
 * function's target. FindSkillFunction compares against SkillFunctionName, so each spelling is
 * kept in one place.
 */
#include "level/SkillFunctions.h"

#include <fmt/format.h>

#include "level/LevelConfig.h"
#include "level/SkillEventIds.h"

namespace fm {

std::optional<SkillFunction> FindSkillFunction(const std::string& funcName) {
    // A new enumerator has to join this list too, or its name is reported as unknown.
    for (auto function : {SkillFunction::Event_AddEquip, SkillFunction::Event_UpdateField, SkillFunction::Event_UpdateSkillEvent})
        if (funcName == SkillFunctionName(function)) return function;
    return std::nullopt;
}

const char* SkillFunctionName(SkillFunction function) {
    switch (function) {
        case SkillFunction::Event_AddEquip: return "Event_AddEquip";
        case SkillFunction::Event_UpdateField: return "Event_UpdateField";
        case SkillFunction::Event_UpdateSkillEvent: return "Event_UpdateSkillEvent";
    }
    // Reached only by a value outside the enumerators; an empty string can still be compared with
    // a std::string, where null could not.
    return "";
}

std::optional<std::string> SkillTargetProblem(SkillFunction function, const std::string& text) {
    switch (function) {
        case SkillFunction::Event_AddEquip:
            // Only an empty id is caught here; whether the equipment exists is not tested.
            if (text.empty()) return std::string("names no equipment");
            return std::nullopt;
        case SkillFunction::Event_UpdateField:
            if (!LevelConfig::IsField(text)) return fmt::format("\"{}\" is not a run statistic", text);
            return std::nullopt;
        case SkillFunction::Event_UpdateSkillEvent:
            if (!IsSkillEventId(text)) return fmt::format("\"{}\" is not a skill event", text);
            return std::nullopt;
    }
    return std::nullopt;
}

}  // namespace fm
