#pragma once
// The handlers of the skill events a run can own, by name. A trigger of the level controller builds the
// arguments and runs the handler of the owned event's name; each handler tests its own condition (a
// count divisible by 3, a score threshold, ...) and applies its effect to the pond or the statistics.
#include <string>

namespace fm {

class LevelControl;
struct SkillEventArgs;

class LevelSkillEvents {
public:
    // Runs the handler named `funcName`; false (logged, nothing done) when no handler has that name.
    static bool Execute(LevelControl& level, const std::string& funcName, const SkillEventArgs& args);
    // Whether a handler has that name.
    static bool Has(const std::string& funcName);
};

}  // namespace fm
