/*
 * Fills the global tuning record from its JSON source and reports values the rules of play cannot
 * work with. Reading comes first and checking second, because several checks compare one field
 * with another. The check against the wave records is a separate pass, since it needs the other
 * configuration records as well as this one. Duck records are then looked up by id straight from
 * the list that was read.
 */
#include "game/control/GameConfigData.h"

#include <fmt/format.h>

#include <typeinfo>

#include "game/control/ConfigData.h"
#include "game/waves/WaveData.h"

namespace fm {

void BallData::Read(const JsonReader& r) { id = r.String("id"); }

void DuckBallData::Read(const JsonReader& r) {
    // The base part supplies the id that GetDuckData compares.
    BallData::Read(r);
    number = r.Text("number");
    weight = r.Text("weight");
    state = r.Text("state");
    duckPhotoSprite = r.String("duckPhotoSprite");
    qualitySprite = r.String("qualitySprite");
}

namespace {

// Takes a float so that whole and fractional fields share one check; callers cast their ints. The
// minimum itself passes.
void RequireAtLeast(const JsonReader& r, const char* key, float value, float minimum) {
    if (value < minimum) r.Fail(key, fmt::format("must be at least {}", minimum));
}

// Stricter than RequireAtLeast with 0: zero is reported too.
void RequirePositive(const JsonReader& r, const char* key, float value) {
    if (value <= 0) r.Fail(key, "must be above 0");
}

}  // namespace

void GameConfigData::Read(const JsonReader& r) {
    bundleVersionCode = r.Int("bundleVersionCode");
    version = r.String("version");
    initWaveIndex = r.Int("initWaveIndex");
    maxLevel = r.Int("maxLevel");
    updateEnergyTimeSeconds = r.Int("updateEnergyTimeSeconds");
    updateRankingTimeSeconds = r.Int("updateRankingTimeSeconds");
    initEnergy = r.Int("initEnergy");
    maxEnergy = r.Int("maxEnergy");
    initFishCount = r.Int("initFishCount");
    dayFreeFishCount = r.Int("dayFreeFishCount");
    maxScreenDuckLevelTotal = r.Int("maxScreenDuckLevelTotal");
    // Lists are emptied before they are filled, so reading the record again replaces the entries
    // instead of appending to them.
    maxScreenDuckCountByLevels.clear();
    for (auto& item : r.Array("maxScreenDuckCountByLevels")) {
        MaxScreenDuckCountByLevel cap;
        // The two ranges keep doubled totals within an int: a level 16 ring counts 2^15 = 32768,
        // and 10000 of them make 327,680,000.
        cap.level = item.Int("level", 1, ConfigData::kMaxLevel);
        cap.count = item.Int("count", 0, ConfigData::kMaxCount);
        cap.templateIds = item.StringArray("templateIds");
        maxScreenDuckCountByLevels.push_back(std::move(cap));
    }
    maxScreenMeteoriteTotal = r.Int("maxScreenMeteoriteTotal", 0, ConfigData::kMaxCount);
    maxScreenBombTotal = r.Int("maxScreenBombTotal", 0, ConfigData::kMaxCount);
    lastLifeTime0 = r.Float("lastLifeTime0");
    lastLifeTime1 = r.Float("lastLifeTime1");
    lastLifeTime2 = r.Float("lastLifeTime2");
    maxDangerLevel1Count = r.Int("maxDangerLevel1Count");
    maxDangerLevel2Count = r.Int("maxDangerLevel2Count");
    maxDangerLevel3Count = r.Int("maxDangerLevel3Count");
    reviveToWaitCreateDuckTime = r.Float("reviveToWaitCreateDuckTime");
    duckTemplateDatas.clear();
    // Each entry is created in the list first and reads itself in place.
    for (auto& item : r.Array("duckTemplateDatas")) duckTemplateDatas.emplace_back().Read(item);
    ringTemplateDatas.clear();
    for (auto& item : r.Array("ringTemplateDatas")) ringTemplateDatas.emplace_back().Read(item);
    showVideoIntervalTime = r.Float("showVideoIntervalTime");
    maxShowVideoCount = r.Int("maxShowVideoCount");
    oneDayMaxShareCount = r.Int("oneDayMaxShareCount");
    maxReviveCount = r.Int("maxReviveCount");
    doubleClickTime = r.Float("doubleClickTime");
    TimeScaleDefault = r.Float("TimeScaleDefault");
    TimeScaleSlow = r.Float("TimeScaleSlow");
    TimeScaleResetTime = r.Float("TimeScaleResetTime");
    duckLevelColors.clear();
    for (auto& item : r.Array("duckLevelColors")) duckLevelColors.push_back(item.AsColour());

    // The rules of play only make sense with these values.
    if (maxLevel < 2) r.Fail("maxLevel", "must be at least 2 (below 2 no two rings merge)");
    // The total of a ring doubles with each level, so an unbounded maximum would overflow the
    // registry's sums.
    if (maxLevel > ConfigData::kMaxLevel) r.Fail("maxLevel", fmt::format("must be at most {}", ConfigData::kMaxLevel));
    // The bound is 10000 * 16 = 160000; the lower bound, above 0, is checked further down.
    if (maxScreenDuckLevelTotal > ConfigData::kMaxCount * ConfigData::kMaxLevel)
        r.Fail("maxScreenDuckLevelTotal", fmt::format("must be at most {}", ConfigData::kMaxCount * ConfigData::kMaxLevel));
    // ResetTimeScale returns the pond to this value after slow motion and at the start of a game.
    // The exact comparison is sound because 1 has an exact float form.
    if (TimeScaleDefault != 1.0f) r.Fail("TimeScaleDefault", "must be 1");
    // Both ends are excluded: 0 would be a standstill and 1 no slowing at all. The negated form
    // also reports a NaN, which fails both comparisons.
    if (!(TimeScaleSlow > 0 && TimeScaleSlow < 1)) r.Fail("TimeScaleSlow", "must lie between 0 and 1");
    RequirePositive(r, "TimeScaleResetTime", TimeScaleResetTime);
    // With the next two checks this forces lastLifeTime0 > lastLifeTime1 > lastLifeTime2 >= 0.
    // Times 3, 2, 0 pass; 3, 3, 0 are reported under lastLifeTime0, because equal neighbours are
    // not allowed.
    RequireAtLeast(r, "lastLifeTime2", lastLifeTime2, 0);
    if (!(lastLifeTime1 > lastLifeTime2)) r.Fail("lastLifeTime1", "must be above lastLifeTime2");
    if (!(lastLifeTime0 > lastLifeTime1)) r.Fail("lastLifeTime0", "must be above lastLifeTime1");
    RequirePositive(r, "maxDangerLevel1Count", static_cast<float>(maxDangerLevel1Count));
    RequirePositive(r, "maxDangerLevel2Count", static_cast<float>(maxDangerLevel2Count));
    RequirePositive(r, "maxDangerLevel3Count", static_cast<float>(maxDangerLevel3Count));
    RequirePositive(r, "updateEnergyTimeSeconds", static_cast<float>(updateEnergyTimeSeconds));
    RequirePositive(r, "maxEnergy", static_cast<float>(maxEnergy));
    RequireAtLeast(r, "initEnergy", static_cast<float>(initEnergy), 0);
    RequireAtLeast(r, "initFishCount", static_cast<float>(initFishCount), 0);
    // Zero is a valid setting that turns revives off: IsCanRevive asks for reviveCount <
    // maxReviveCount, and 0 < 0 is false.
    RequireAtLeast(r, "maxReviveCount", static_cast<float>(maxReviveCount), 0);
    RequirePositive(r, "doubleClickTime", doubleClickTime);
    RequirePositive(r, "maxScreenDuckLevelTotal", static_cast<float>(maxScreenDuckLevelTotal));
    RequireAtLeast(r, "reviveToWaitCreateDuckTime", reviveToWaitCreateDuckTime, 0);
    // Every level that can carry a dress (ducks and rings up to maxLevel) needs its colour.
    if (static_cast<int>(duckLevelColors.size()) < maxLevel)
        r.Fail("duckLevelColors", fmt::format("needs one colour per level 1..{} (has {})", maxLevel, duckLevelColors.size()));
    // Only the ring list must have an entry; an empty duck list is not reported here.
    if (ringTemplateDatas.empty()) r.Fail("ringTemplateDatas", "must name at least one ring template");
}

void GameConfigData::CheckLinks(const std::vector<std::unique_ptr<ConfigRecord>>& all) const {
    for (const auto& record : all) {
        const ConfigRecord& r = *record;
        // Compares the exact dynamic type, so a record of a class derived from WaveData is passed
        // over. The static_cast below relies on this test.
        if (typeid(r) != typeid(WaveData)) continue;
        const auto& waves = static_cast<const WaveData&>(*record).waveItemDatas;
        // With 5 waves the indices 0 to 4 pass. The size is cast to int so that the comparison
        // stays signed.
        if (initWaveIndex < 0 || initWaveIndex >= static_cast<int>(waves.size()))
            throw DataError(fmt::format("{}: field \"initWaveIndex\": {} is not a wave of {} (it has {})", sourceFile,
                                        initWaveIndex, record->sourceFile, waves.size()));
        // The first matching record settles the check, and later ones are not looked at. If there
        // is none, the loop ends without an error.
        return;
    }
}

// A linear search, so the first of two equal ids wins. The pointer leads into duckTemplateDatas
// and holds only until that list is changed, as Read does.
const DuckBallData* GameConfigData::GetDuckData(const std::string& id) const {
    for (const auto& duck : duckTemplateDatas)
        if (duck.id == id) return &duck;
    // An unknown id is an ordinary answer here, so callers must be ready for nullptr.
    return nullptr;
}

}  // namespace fm
