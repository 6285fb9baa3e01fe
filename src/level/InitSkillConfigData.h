#pragma once
// The initial skills a run may start with, in the order the preparation menu lists them.
#include <vector>

#include "level/SkillConfig.h"

namespace fm {

class InitSkillConfigData : public ConfigRecord {
public:
    std::vector<InitSkillConfig> skills;
    void Read(const JsonReader& data) override;
};

}  // namespace fm
