#pragma once
// The skills sold between levels. A skill's position in `skills` is its skill index.
#include <vector>

#include "level/SkillConfig.h"

namespace fm {

class UpgradeSkillConfigData : public ConfigRecord {
public:
    std::vector<UpgradeSkillConfig> skills;
    void Read(const JsonReader& data) override;
};

}  // namespace fm
