#pragma once
// The global tuning record. Every value comes from assets/config/GameConfigData.json; nothing in the
// game writes it after loading.
#include <string>
#include <vector>

#include "data/ConfigRecord.h"
#include "engine/Math.h"

namespace fm {

struct BallData {
    std::string id;  // template name of a body
    virtual ~BallData() = default;
    virtual void Read(const JsonReader& r);
};

struct DuckBallData : BallData {
    std::string number;           // shown after "编号: "
    std::string weight;           // shown after "重量: "
    std::string state;            // shown after "状态: "
    std::string duckPhotoSprite;  // picture key
    std::string qualitySprite;    // picture key
    void Read(const JsonReader& r) override;
};

struct MaxScreenDuckCountByLevel {
    int level = 0;
    int count = 0;
    std::vector<std::string> templateIds;
};

class GameConfigData : public ConfigRecord {
public:
    int bundleVersionCode = 0;
    std::string version;
    int initWaveIndex = 0;
    int maxLevel = 0;
    int updateEnergyTimeSeconds = 0;
    int updateRankingTimeSeconds = 0;
    int initEnergy = 0;
    int maxEnergy = 0;
    int initFishCount = 0;
    int dayFreeFishCount = 0;
    int maxScreenDuckLevelTotal = 0;
    std::vector<MaxScreenDuckCountByLevel> maxScreenDuckCountByLevels;
    int maxScreenMeteoriteTotal = 0;
    int maxScreenBombTotal = 0;
    float lastLifeTime0 = 0;
    float lastLifeTime1 = 0;
    float lastLifeTime2 = 0;
    int maxDangerLevel1Count = 0;
    int maxDangerLevel2Count = 0;
    int maxDangerLevel3Count = 0;
    float reviveToWaitCreateDuckTime = 0;
    std::vector<DuckBallData> duckTemplateDatas;
    std::vector<BallData> ringTemplateDatas;
    float showVideoIntervalTime = 0;
    int maxShowVideoCount = 0;
    int oneDayMaxShareCount = 0;
    int maxReviveCount = 0;
    float doubleClickTime = 0;
    float TimeScaleDefault = 1;
    float TimeScaleSlow = 0;
    float TimeScaleResetTime = 0;
    std::vector<Color> duckLevelColors;

    // Reads every field and checks the rules the rest of the game relies on.
    void Read(const JsonReader& data) override;
    // The endless start wave must exist in the endless wave record.
    void CheckLinks(const std::vector<std::unique_ptr<ConfigRecord>>& all) const override;

    // The first duck record with exactly this id, or nullptr.
    const DuckBallData* GetDuckData(const std::string& id) const;
};

}  // namespace fm
