/*
 * Loads the level table and validates it in two stages. Read turns the JSON into entries and
 * checks what the record can tell by itself, such as ranges and statistic names. CheckLinks needs
 * the other records loaded, because wave indexes, duck ids and chapters can only be tested against
 * them. A problem is reported with the field it was found in, and CheckLinks stops at the first
 * one by throwing.
 */
#include "level/LevelWaveConfigData.h"

#include <fmt/format.h>

#include <typeinfo>

#include "game/control/GameConfigData.h"
#include "game/waves/WaveData.h"
#include "level/LevelConfig.h"
#include "level/LevelConfigData.h"
#include "meta/StoryData.h"

namespace fm {
namespace {

// Compares the exact dynamic type, so a record of a class derived from T is not taken for a T;
// that match also makes the static_cast valid. The first match wins, and null means there is none.
template <class T>
const T* FindRecord(const std::vector<std::unique_ptr<ConfigRecord>>& all) {
    for (const auto& record : all) {
        const ConfigRecord& r = *record;
        if (typeid(r) == typeid(T)) return static_cast<const T*>(record.get());
    }
    return nullptr;
}

LevelWaveConfig ReadLevel(const JsonReader& r) {
    LevelWaveConfig level;
    level.startWaveIndex = r.Int("startWaveIndex");
    level.waveTime = r.Float("waveTime");
    level.unlockSotryIndex = r.Int("unlockSotryIndex");
    level.rateId_Duck_l1 = r.String("rateId_Duck_l1");
    level.rateId_Duck_l2 = r.String("rateId_Duck_l2");
    level.rateId_Duck_l3 = r.String("rateId_Duck_l3");
    level.rateId_Duck_l4 = r.String("rateId_Duck_l4");
    // A time of 0 is refused, while 0 is a valid index for the first wave or chapter. The upper
    // limits depend on other records and are left to CheckLinks.
    if (level.waveTime <= 0) r.Fail("waveTime", "must be above 0");
    if (level.startWaveIndex < 0) r.Fail("startWaveIndex", "must not be below 0");
    if (level.unlockSotryIndex < 0) r.Fail("unlockSotryIndex", "must not be below 0");
    for (auto& rate : r.Array("configUpdateRates")) {
        LevelWaveConfigUpdateRate update;
        update.fieldName = rate.String("fieldName");
        update.updateValue = rate.Float("updateValue");
        // Only the name is checked; the value may be zero or negative.
        if (!LevelConfig::IsField(update.fieldName))
            rate.Fail("fieldName", fmt::format("\"{}\" is not a run statistic", update.fieldName));
        level.configUpdateRates.push_back(std::move(update));
    }
    return level;
}

// The id must start with the level's prefix, hyphen included: for level 2, "Duck_2-1" passes while
// "Duck_21-1" and an empty id fail. Whether the duck exists is tested only when a game
// configuration is given.
void CheckRateId(const std::string& file, size_t index, const char* field, const std::string& id, int duckLevel,
                 const GameConfigData* game) {
    std::string where = fmt::format("{}: field \"levelWaveConfigs[{}].{}\"", file, index, field);
    if (id.rfind(fmt::format("Duck_{}-", duckLevel), 0) != 0)
        throw DataError(fmt::format("{}: \"{}\" is not a level-{} duck", where, id, duckLevel));
    if (game && !game->GetDuckData(id))
        throw DataError(fmt::format("{}: \"{}\" is not a duck of {}", where, id, game->sourceFile));
}

}  // namespace

void LevelWaveConfigData::Read(const JsonReader& r) {
    // Clearing first lets the same object be read again without keeping the old entries.
    levelWaveConfigs.clear();
    for (auto& level : r.Array("levelWaveConfigs")) levelWaveConfigs.push_back(ReadLevel(level));
    if (levelWaveConfigs.empty()) r.Fail("levelWaveConfigs", "must hold at least one level");
}

void LevelWaveConfigData::CheckLinks(const std::vector<std::unique_ptr<ConfigRecord>>& all) const {
    auto fail = [&](size_t index, const char* field, const std::string& problem) {
        throw DataError(fmt::format("{}: field \"levelWaveConfigs[{}].{}\": {}", sourceFile, index, field, problem));
    };
    const auto* level = FindRecord<LevelConfigData>(all);
    const auto* waves = FindRecord<LevelWaveData>(all);
    if (!level) throw DataError(fmt::format("{}: the level table needs a LevelConfigData record", sourceFile));
    if (!waves) throw DataError(fmt::format("{}: the level table needs a LevelWaveData record", sourceFile));
    // The table may be longer than the largest difficulty needs, but not shorter: with 10 levels
    // needed, 12 entries pass and 9 throw.
    int needed = level->LargestLevelTotal();
    if (static_cast<int>(levelWaveConfigs.size()) < needed)
        throw DataError(fmt::format("{}: field \"levelWaveConfigs\": has {} levels, the {}-level difficulty of {} needs {}",
                                    sourceFile, levelWaveConfigs.size(), needed, level->sourceFile, needed));
    // Unlike the two records above, these may be absent; the checks that depend on them are then
    // skipped.
    const auto* game = FindRecord<GameConfigData>(all);
    const auto* story = FindRecord<StoryData>(all);
    for (size_t i = 0; i < levelWaveConfigs.size(); ++i) {
        const auto& entry = levelWaveConfigs[i];
        // Read has already refused negative indexes, so only the upper end is tested. With 12
        // waves the last valid index is 11.
        if (entry.startWaveIndex >= static_cast<int>(waves->waveItemDatas.size()))
            fail(i, "startWaveIndex", fmt::format("{} is not a wave of {} (it has {})", entry.startWaveIndex,
                                                  waves->sourceFile, waves->waveItemDatas.size()));
        CheckRateId(sourceFile, i, "rateId_Duck_l2", entry.rateId_Duck_l2, 2, game);
        CheckRateId(sourceFile, i, "rateId_Duck_l3", entry.rateId_Duck_l3, 3, game);
        CheckRateId(sourceFile, i, "rateId_Duck_l4", entry.rateId_Duck_l4, 4, game);
        if (story && entry.unlockSotryIndex >= static_cast<int>(story->storyChapters.size()))
            fail(i, "unlockSotryIndex", fmt::format("{} is not a chapter of {} (it has {})", entry.unlockSotryIndex,
                                                    story->sourceFile, story->storyChapters.size()));
    }
}

}  // namespace fm
