#pragma once
// The level table: one entry per level index with the level's time, its first wave in the level wave
// record, the story chapter a win unlocks, the duck templates used for the level-2..4 spawn weights and
// the statistics changed when the level is reached. The boss level reuses the last normal level's entry.
#include <string>
#include <vector>

#include "data/ConfigRecord.h"

namespace fm {

struct LevelWaveConfigUpdateRate {
    std::string fieldName;  // a LevelConfig field name
    float updateValue = 0;
};

struct LevelWaveConfig {
    int startWaveIndex = 0;
    float waveTime = 0;
    int unlockSotryIndex = 0;
    std::string rateId_Duck_l1;  // carried, not read
    std::string rateId_Duck_l2;
    std::string rateId_Duck_l3;
    std::string rateId_Duck_l4;
    std::vector<LevelWaveConfigUpdateRate> configUpdateRates;
};

class LevelWaveConfigData : public ConfigRecord {
public:
    std::vector<LevelWaveConfig> levelWaveConfigs;

    void Read(const JsonReader& data) override;
    // The table covers the largest difficulty, start waves exist in the level wave record, rate ids name
    // duck templates of their level and unlocked chapters exist in the story.
    void CheckLinks(const std::vector<std::unique_ptr<ConfigRecord>>& all) const override;
};

}  // namespace fm
