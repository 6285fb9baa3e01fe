#pragma once
// Wave records: the scripted waves of a mode, played in order, and the waves drawn at random once the
// scripted ones are used up. The level and leisure records have the same shape but are separate types,
// so the database hands each mode its own.
#include <string>
#include <vector>

#include "data/ConfigRecord.h"

namespace fm {

struct WaveItemData {
    std::vector<std::string> ids;
    std::vector<int> idCounts;
    int startNextWaveSurplusCount = 0;
    float minTime = 0;
    float maxTime = 0;
};

class WaveData : public ConfigRecord {
public:
    int maxScreenDuckLevelTotal = 0;
    std::vector<WaveItemData> waveItemDatas;
    std::vector<WaveItemData> autoWaveItemDatas;

    void Read(const JsonReader& data) override;
};

class LevelWaveData : public WaveData {};
class LeisureWaveData : public WaveData {};

}  // namespace fm
