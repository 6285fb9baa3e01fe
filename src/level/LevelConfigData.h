#pragma once
// The level mode's tuning record: hit points and slots of a run, its revive limit, the difficulties the
// preparation menu offers, and the rows of the statistics view with their Chinese labels.
#include <string>
#include <vector>

#include "data/ConfigRecord.h"

namespace fm {

// One row of the statistics view: a label and the run statistic it shows.
struct GetLevelConfigItem {
    std::string fieldDesc;
    std::string fieldStr;       // a LevelConfig field name
    bool isPercentage = false;  // show value x 100 followed by "%"
};

// The line the statistics view shows for an owned skill event; "{0}" receives the event's value.
struct GetLevelSkillEventConfigItem {
    std::string id;
    std::string fieldDesc;
};

class LevelConfigData : public ConfigRecord {
public:
    int initHp = 0;
    int equipLimit = 0;
    float initCreateRingTime = 0;
    int maxReviveCount = 0;
    // Number of normal levels of each difficulty, easiest first; the level table must cover the largest.
    std::vector<int> difficultyLevelTotals;
    std::vector<GetLevelConfigItem> getLevelConfigs;
    std::vector<GetLevelSkillEventConfigItem> getLevelSkillEventConfigs;

    void Read(const JsonReader& data) override;
    // The level mode needs its level table and both skill records next to this one.
    void CheckLinks(const std::vector<std::unique_ptr<ConfigRecord>>& all) const override;

    // The row of a skill event, or nullptr.
    const GetLevelSkillEventConfigItem* GetSkillEventConfig(const std::string& id) const;
    int LargestLevelTotal() const;
};

}  // namespace fm
