/*
 * Reads the level mode's tuning record and checks it while loading, so a bad value is reported
 * against its field and not met in the middle of a run. Read fills the scalars and then the three
 * lists, testing names against the LevelConfig field table and the skill event ids. CheckLinks
 * looks across all loaded records for the ones the mode cannot do without, and the remaining
 * methods are lookups on the filled lists.
 */
#include "level/LevelConfigData.h"

#include <fmt/format.h>

#include <algorithm>
#include <typeinfo>

#include <nlohmann/json.hpp>

#include "level/InitSkillConfigData.h"
#include "level/LevelConfig.h"
#include "level/LevelWaveConfigData.h"
#include "level/UpgradeSkillConfigData.h"
#include "level/SkillEventIds.h"

namespace fm {

void LevelConfigData::Read(const JsonReader& r) {
    initHp = r.Int("initHp");
    equipLimit = r.Int("equipLimit");
    initCreateRingTime = r.Float("initCreateRingTime");
    maxReviveCount = r.Int("maxReviveCount");
    if (initHp < 1) r.Fail("initHp", "must be at least 1");
    if (equipLimit < 0) r.Fail("equipLimit", "must not be below 0");
    if (initCreateRingTime <= 0) r.Fail("initCreateRingTime", "must be above 0");
    if (maxReviveCount < 0) r.Fail("maxReviveCount", "must not be below 0");

    // Each list is emptied before it is filled, so reading again replaces the rows and does not
    // append to them.
    difficultyLevelTotals.clear();
    for (auto& total : r.Array("difficultyLevelTotals")) {
        // The range is tested on 64 bits before the value is narrowed to int; 4294967297 is
        // refused here and cannot wrap round to 1.
        if (!total.Raw().is_number_integer() || total.Raw().get<int64_t>() < 1 || total.Raw().get<int64_t>() > 1000)
            total.FailHere("expected a number of levels from 1 to 1000");
        difficultyLevelTotals.push_back(total.Raw().get<int>());
    }
    if (difficultyLevelTotals.empty()) r.Fail("difficultyLevelTotals", "must name at least one difficulty");

    getLevelConfigs.clear();
    for (auto& row : r.Array("getLevelConfigs")) {
        GetLevelConfigItem item;
        item.fieldDesc = row.Text("fieldDesc");
        item.fieldStr = row.String("fieldStr");
        item.isPercentage = row.Bool("isPercentage");
        // The statistics view looks each row up by this name and stops filling at the first it
        // cannot find, so an unknown name is caught at load.
        if (!LevelConfig::IsField(item.fieldStr))
            row.Fail("fieldStr", fmt::format("\"{}\" is not a run statistic", item.fieldStr));
        getLevelConfigs.push_back(std::move(item));
    }

    getLevelSkillEventConfigs.clear();
    for (auto& row : r.Array("getLevelSkillEventConfigs")) {
        GetLevelSkillEventConfigItem item;
        item.id = row.String("id");
        item.fieldDesc = row.Text("fieldDesc");
        if (!IsSkillEventId(item.id)) row.Fail("id", fmt::format("\"{}\" is not a skill event", item.id));
        if (item.fieldDesc.find("{0}") == std::string::npos) row.Fail("fieldDesc", "must hold {0} for the event's value");
        getLevelSkillEventConfigs.push_back(std::move(item));
    }
    // The statistics view shows a line for every owned event, so every event needs one.
    for (auto id : kSkillEventIds)
        if (!GetSkillEventConfig(std::string(id)))
            r.Fail("getLevelSkillEventConfigs", fmt::format("has no line for {}", id));
}

void LevelConfigData::CheckLinks(const std::vector<std::unique_ptr<ConfigRecord>>& all) const {
    auto has = [&](const std::type_info& type) {
        // typeid on the dereferenced record gives its dynamic type and matches exactly: a class
        // derived from the wanted one would not count.
        return std::any_of(all.begin(), all.end(), [&](const auto& record) { return typeid(*record) == type; });
    };
    if (!has(typeid(LevelWaveConfigData))) throw DataError(sourceFile + ": the level mode needs a LevelWaveConfigData record");
    if (!has(typeid(InitSkillConfigData))) throw DataError(sourceFile + ": the level mode needs an InitSkillConfigData record");
    if (!has(typeid(UpgradeSkillConfigData)))
        throw DataError(sourceFile + ": the level mode needs an UpgradeSkillConfigData record");
}

// Read itself uses this on the list it has just filled, to find events without a line. If an id
// occurs twice, the first row wins.
const GetLevelSkillEventConfigItem* LevelConfigData::GetSkillEventConfig(const std::string& id) const {
    for (const auto& item : getLevelSkillEventConfigs)
        if (item.id == id) return &item;
    return nullptr;
}

int LevelConfigData::LargestLevelTotal() const {
    // For an empty list max_element returns end(), which must not be dereferenced, hence the 0.
    return difficultyLevelTotals.empty() ? 0 : *std::max_element(difficultyLevelTotals.begin(), difficultyLevelTotals.end());
}

}  // namespace fm
