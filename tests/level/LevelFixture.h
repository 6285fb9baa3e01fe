/*
 * Builds a LevelConfig on records filled in by code, so tests of the statistics need no app or
 * data files. The constructor fills both records and then calls InitConfig, so each test begins
 * with a fresh run.
 */
#pragma once
// A small level mode on hand-made records: 10 hit points, 3 equipment slots, one revive, three levels
// whose rate ids and updates are easy to tell apart.
#include <gtest/gtest.h>

#include "level/LevelConfig.h"
#include "level/LevelConfigData.h"
#include "level/LevelWaveConfigData.h"

namespace fm::test {

struct LevelFixture : ::testing::Test {
    LevelConfigData data;
    LevelWaveConfigData table;
    // Receives the records while they are still empty, so they must be declared first and
    // InitConfig must follow the filling.
    LevelConfig config{data, table};

    LevelFixture() {
        data.initHp = 10;
        data.equipLimit = 3;
        data.initCreateRingTime = 1.2f;
        data.maxReviveCount = 1;
        data.difficultyLevelTotals = {3};
        table.sourceFile = "LevelWaveConfigData.json";
        for (int k = 1; k <= 3; ++k) {
            LevelWaveConfig level;
            // Gives 0, 2 and 4.
            level.startWaveIndex = 2 * (k - 1);
            level.waveTime = 60;
            level.rateId_Duck_l2 = "Duck_2-" + std::to_string(k);
            level.rateId_Duck_l3 = "Duck_3-" + std::to_string(k);
            level.rateId_Duck_l4 = "Duck_4-" + std::to_string(k);
            table.levelWaveConfigs.push_back(level);
        }
        table.levelWaveConfigs[1].configUpdateRates = {{"bombRate", 0.05f}, {"duckL2Rate", 0.1f}};
        // The unknown name stands between two real fields, so a test can tell whether the update
        // after it still applies.
        table.levelWaveConfigs[2].configUpdateRates = {{"bombRate", 0.05f}, {"nonsense", 1}, {"duckL2Rate", 0.1f}};
        config.InitConfig();
    }

    float Float(const std::string& name) const { return config.GetField(name)->floatValue; }
    int Int(const std::string& name) const { return config.GetField(name)->intValue; }
};

}  // namespace fm::test
