/*
 * Holds the statistics of one run and the rules for changing them. InitConfig starts a run,
 * InitLevel refills life for a level, and NextLevel steps on towards the boss. Level rows and
 * skills change statistics by name: the fixed table maps a name to a member, UpdateField adds to
 * it, and KeepLifeInBounds then restores the limits on life and armour. GetBallRates and
 * GetRingRates turn the resulting rates into weighted lists. Equipment lives in two parallel lists
 * that share one slot index.
 */
#include "level/LevelConfig.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "data/GameDatabase.h"
#include "engine/Log.h"
#include "level/LevelConfigData.h"
#include "level/LevelWaveConfigData.h"
#include "level/SkillEventIds.h"

namespace fm {

// One row of the fixed name table. Numbers and the flag point at their member; the map and the lists
// only have a name, so that an update naming them counts as done and leaves them alone.
struct LevelConfig::FieldEntry {
    const char* name;
    LevelFieldKind kind;
    // At most one of the three pointers is set, and it must match kind: UpdateField and
    // VerifyField choose the pointer by kind and use it without a null check.
    int LevelConfig::*intField = nullptr;
    float LevelConfig::*floatField = nullptr;
    bool LevelConfig::*flagField = nullptr;
};

// Names match exactly, including case. The result points into the static table, so it stays valid,
// and null means an unknown name.
const LevelConfig::FieldEntry* LevelConfig::FindField(const std::string& fieldName) {
    for (const auto& entry : Table())
        if (fieldName == entry.name) return &entry;
    return nullptr;
}

std::vector<std::string> LevelConfig::FieldNames() {
    std::vector<std::string> names;
    for (const auto& entry : Table()) names.push_back(entry.name);
    return names;
}

const std::vector<LevelConfig::FieldEntry>& LevelConfig::Table() {
    // The pointers are filled by position: a Float row passes one nullptr before its member and
    // the Flag row two. A statistic without a row here cannot be reached by name.
    static const std::vector<FieldEntry> table = {
        {"levelIndex", LevelFieldKind::Int, &LevelConfig::levelIndex},
        {"levelIndexTotal", LevelFieldKind::Int, &LevelConfig::levelIndexTotal},
        {"isBossLevel", LevelFieldKind::Flag, nullptr, nullptr, &LevelConfig::isBossLevel},
        {"reviveCount", LevelFieldKind::Int, &LevelConfig::reviveCount},
        {"hp", LevelFieldKind::Int, &LevelConfig::hp},
        {"armor", LevelFieldKind::Int, &LevelConfig::armor},
        {"score", LevelFieldKind::Int, &LevelConfig::score},
        {"money", LevelFieldKind::Int, &LevelConfig::money},
        {"duckPropRate", LevelFieldKind::Float, nullptr, &LevelConfig::duckPropRate},
        {"isHasComboReward", LevelFieldKind::Int, &LevelConfig::isHasComboReward},
        {"hpLimit", LevelFieldKind::Int, &LevelConfig::hpLimit},
        {"initArmor", LevelFieldKind::Int, &LevelConfig::initArmor},
        {"scoreChange", LevelFieldKind::Int, &LevelConfig::scoreChange},
        {"createRingTime", LevelFieldKind::Float, nullptr, &LevelConfig::createRingTime},
        {"duckLifeTimeExtend", LevelFieldKind::Float, nullptr, &LevelConfig::duckLifeTimeExtend},
        {"duckL2Rate", LevelFieldKind::Float, nullptr, &LevelConfig::duckL2Rate},
        {"duckL3Rate", LevelFieldKind::Float, nullptr, &LevelConfig::duckL3Rate},
        {"duckL4Rate", LevelFieldKind::Float, nullptr, &LevelConfig::duckL4Rate},
        {"meteoriteRate", LevelFieldKind::Float, nullptr, &LevelConfig::meteoriteRate},
        {"tentacleRate", LevelFieldKind::Float, nullptr, &LevelConfig::tentacleRate},
        {"bombRate", LevelFieldKind::Float, nullptr, &LevelConfig::bombRate},
        {"bombLifeTimeExtend", LevelFieldKind::Float, nullptr, &LevelConfig::bombLifeTimeExtend},
        {"univeRingRate", LevelFieldKind::Float, nullptr, &LevelConfig::univeRingRate},
        {"moneyDiscount", LevelFieldKind::Float, nullptr, &LevelConfig::moneyDiscount},
        {"skillEventDic", LevelFieldKind::Other},
        {"equipIds", LevelFieldKind::Other},
        {"equipLevels", LevelFieldKind::Other},
    };
    return table;
}

LevelConfig::LevelConfig(const LevelConfigData& data, const LevelWaveConfigData& levelTable)
    : data_(data), levelTable_(levelTable) {}

std::unique_ptr<LevelConfig> LevelConfig::FromDatabase(const GameDatabase& database) {
    const auto* data = database.GetData<LevelConfigData>();
    const auto* table = database.GetData<LevelWaveConfigData>();
    if (!data || !table) {
        // Names the record that is missing; when both are, it names LevelConfigData.
        Log::Error("the level mode has no {} record", data ? "LevelWaveConfigData" : "LevelConfigData");
        return nullptr;
    }
    return std::make_unique<LevelConfig>(*data, *table);
}

// Resets the whole run, including levelIndexTotal, which therefore has to be set after this call
// and not before it.
void LevelConfig::InitConfig() {
    levelIndex = 0;
    levelIndexTotal = 0;
    isBossLevel = false;
    reviveCount = 0;
    hp = data_.initHp;
    armor = 0;
    score = 0;
    money = 0;
    duckPropRate = 0;
    isHasComboReward = 0;
    hpLimit = data_.initHp;
    initArmor = 0;
    scoreChange = 0;
    createRingTime = data_.initCreateRingTime;
    duckLifeTimeExtend = 0;
    duckL2Rate = duckL3Rate = duckL4Rate = 0;
    meteoriteRate = tentacleRate = bombRate = 0;
    bombLifeTimeExtend = 0;
    univeRingRate = 0;
    moneyDiscount = 0;
    skillEventDic.clear();
    equipIds.clear();
    equipLevels.clear();
}

// Rates, score, money, equipment and skill events carry over from level to level; only life,
// armour and the discount start afresh.
void LevelConfig::InitLevel() {
    hp = hpLimit;
    armor = initArmor;
    moneyDiscount = 0;
    KeepLifeInBounds();
}

void LevelConfig::KeepLifeInBounds() {
    // The inner max keeps the upper bound from falling below 0, since std::clamp is undefined when
    // its bounds are reversed. A limit of -2 simply gives hp 0.
    hp = std::clamp(hp, 0, std::max(hpLimit, 0));
    armor = std::max(armor, 0);
}

void LevelConfig::UpdateHp(int v) {
    hp += v;
    KeepLifeInBounds();
}

// Raising the limit does not heal, but lowering it cuts life: hp 5 of 5 with -2 becomes 3 of 3.
void LevelConfig::UpdateUpLimit(int v) {
    hpLimit += v;
    KeepLifeInBounds();
}

// Takes effect at the next InitLevel; the armour of the running level stays as it is.
void LevelConfig::UpdateInitArmor(int v) { initArmor += v; }

void LevelConfig::UpdateArmor(int v) {
    armor += v;
    KeepLifeInBounds();
}

// The comparison is strict: a maximum of 2 allows a revive at counts 0 and 1.
bool LevelConfig::IsCanRevive() const { return reviveCount < data_.maxReviveCount; }

// The boss level comes after the last index and keeps it. With levelIndexTotal 2 the calls lead
// from 0 to 1, to 2, then to the boss still at index 2, and the next call returns false. Since the
// index stays, the boss level reads the same table row as the level before it.
bool LevelConfig::NextLevel() {
    if (levelIndex >= levelIndexTotal && isBossLevel) return false;
    if (levelIndex == levelIndexTotal)
        isBossLevel = true;
    else
        levelIndex += 1;
    return true;
}

// The index is 0-based, while the log counts levels from 1. Callers must handle null, and the
// pointer leads into the level table, so it is not theirs to free.
const LevelWaveConfig* LevelConfig::CurrentLevelWaveConfig() const {
    const auto& levels = levelTable_.levelWaveConfigs;
    if (levelIndex < 0 || levelIndex >= static_cast<int>(levels.size())) {
        Log::Error("level {} lies beyond the level table of {} ({} levels)", levelIndex + 1, levelTable_.sourceFile,
                   levels.size());
        return nullptr;
    }
    return &levels[static_cast<size_t>(levelIndex)];
}

// The values are added to the statistics, not assigned, so a second call for the same level would
// count them twice. An unknown name stops the loop, and the updates before it stay applied.
bool LevelConfig::ApplyLevelUpdateRates() {
    const LevelWaveConfig* level = CurrentLevelWaveConfig();
    if (!level) return false;
    for (const auto& update : level->configUpdateRates) {
        if (!UpdateField(update.fieldName, update.updateValue)) {
            Log::Error("level {}: rate update names no run statistic \"{}\"", levelIndex + 1, update.fieldName);
            return false;
        }
    }
    return true;
}

// Fills two parallel lists, where values[i] is the weight of ids[i]. Rates of 0 or less are left
// out, and a closing entry of weight 1 joins only if something else is present. With duckL2Rate
// 0.5 and bombRate 0.25 the weights are 0.5, 0.25 and 1; with no positive rate both lists stay
// empty.
void LevelConfig::GetBallRates(std::vector<float>& values, std::vector<std::string>& ids) const {
    values.clear();
    ids.clear();
    const LevelWaveConfig* level = CurrentLevelWaveConfig();
    if (!level) return;
    auto add = [&](float weight, const std::string& id) {
        if (weight <= 0) return;
        values.push_back(weight);
        ids.push_back(id);
    };
    add(duckL2Rate, level->rateId_Duck_l2);
    // The boss level keeps the pond to small ducks while the boss fights.
    if (!isBossLevel) {
        add(duckL3Rate, level->rateId_Duck_l3);
        add(duckL4Rate, level->rateId_Duck_l4);
    }
    add(bombRate, "Bomb");
    add(meteoriteRate, "Meteorite");
    add(tentacleRate, "Tentacle");
    if (!values.empty()) add(1, "");
}

// Works like GetBallRates with a single candidate: a rate of 0.2 gives the weights 0.2 and 1, and
// no rate gives empty lists.
void LevelConfig::GetRingRates(std::vector<float>& values, std::vector<std::string>& ids) const {
    values.clear();
    ids.clear();
    if (univeRingRate <= 0) return;
    values = {univeRingRate, 1};
    ids = {"Ring_Unive", ""};
}

bool LevelConfig::AddEquip(const std::string& id, int level) {
    // With all slots taken, the new piece can only merge into an owned one of the same id and
    // level. One match is enough and nothing is removed, because the new piece never had a slot.
    // Without a match the result is false and nothing changes.
    if (static_cast<int>(equipIds.size()) >= data_.equipLimit) return UpgradeEquip(id, level, 1, false);
    equipIds.push_back(id);
    equipLevels.push_back(level);
    return true;
}

// Looks for the match numbered upgradeCount and changes nothing if there are too few. For a merge
// of two, with matches in slots 0 and 3, slot 0 is remembered, slot 3 completes the count, slot 0
// rises one level and slot 3 is removed if isRemove is set. Whether the record has a next level is
// not checked here; EquipCanRise answers that.
bool LevelConfig::UpgradeEquip(const std::string& id, int level, int upgradeCount, bool isRemove) {
    if (upgradeCount < 1) return false;
    int matches = 0;
    int previous = -1;
    for (size_t m = 0; m < equipIds.size(); ++m) {
        if (equipIds[m] != id || equipLevels[m] != level) continue;
        if (++matches < upgradeCount) {
            previous = static_cast<int>(m);
            continue;
        }
        size_t target = previous >= 0 ? static_cast<size_t>(previous) : m;
        equipLevels[target] += 1;
        if (isRemove) RemoveEquip(static_cast<int>(m));
        return true;
    }
    return false;
}

void LevelConfig::RemoveEquip(int index) {
    if (index < 0 || index >= static_cast<int>(equipIds.size())) {
        Log::Error("no equipment slot {} to remove ({} slots)", index, equipIds.size());
        return;
    }
    // Both lists lose the same index, or ids and levels would no longer belong together. Later
    // slots move down by one, so indices held elsewhere go stale.
    equipIds.erase(equipIds.begin() + index);
    equipLevels.erase(equipLevels.begin() + index);
}

// Asks whether another slot holds the same piece at the same level. The slot's own index is
// skipped so that it cannot match itself; an index of -1 compares with every slot.
bool LevelConfig::CheckEquipIsCanUpgrade(int index, const std::string& id, int level) const {
    for (size_t i = 0; i < equipIds.size(); ++i)
        if (static_cast<int>(i) != index && equipIds[i] == id && equipLevels[i] == level) return true;
    return false;
}

void LevelConfig::GetEquips(std::vector<std::string>& ids, std::vector<int>& levels) const {
    ids = equipIds;
    levels = equipLevels;
}

bool LevelConfig::IsField(const std::string& fieldName) { return FindField(fieldName) != nullptr; }

std::optional<LevelFieldKind> LevelConfig::FieldKind(const std::string& fieldName) {
    const FieldEntry* entry = FindField(fieldName);
    if (!entry) return std::nullopt;
    return entry->kind;
}

// Only the value that fits the kind is filled in. For the map and the lists just the kind comes
// back.
std::optional<LevelFieldValue> LevelConfig::GetField(const std::string& fieldName) const {
    const FieldEntry* entry = FindField(fieldName);
    if (!entry) return std::nullopt;
    LevelFieldValue value;
    value.kind = entry->kind;
    if (entry->intField) value.intValue = this->*(entry->intField);
    if (entry->floatField) value.floatValue = this->*(entry->floatField);
    if (entry->flagField) value.flagValue = this->*(entry->flagField);
    return value;
}

float LevelConfig::AddOnGrid(float current, float updateValue) {
    // Each product is rounded to single precision on its own, as authored values are meant to be.
    float scaledUpdate = updateValue * 1000.0f;
    float scaledCurrent = current * 1000.0f;
    float sum = scaledUpdate + scaledCurrent;
    return std::nearbyint(sum) / 1000.0f;  // the default rounding mode takes halves to even
}

bool LevelConfig::UpdateField(const std::string& fieldName, float updateValue) {
    const FieldEntry* entry = FindField(fieldName);
    if (!entry) return false;
    switch (entry->kind) {
        case LevelFieldKind::Int: {
            int& field = this->*(entry->intField);
            // Whole steps toward zero; a value past the integer range saturates instead of wrapping.
            double sum = static_cast<double>(field) + std::trunc(static_cast<double>(updateValue));
            // Double holds each 32-bit integer exactly, so the sum is not rounded before the
            // clamp. 2147483000 plus 1000 is stored as 2147483647, and an update of -1.9 lowers
            // the field by 1.
            field = static_cast<int>(std::clamp(sum, static_cast<double>(std::numeric_limits<int32_t>::min()),
                                                static_cast<double>(std::numeric_limits<int32_t>::max())));
            break;
        }
        case LevelFieldKind::Float: {
            float& field = this->*(entry->floatField);
            field = AddOnGrid(field, updateValue);
            break;
        }
        // The flag is left unchanged as well, and the call still returns true.
        case LevelFieldKind::Flag:
        case LevelFieldKind::Other: break;
    }
    // The named field may have been hp, hpLimit or armor, so the bounds are restored whatever was
    // changed.
    KeepLifeInBounds();
    return true;
}

bool LevelConfig::UpdateSkillEvent(const std::string& skillEventName, float updateValue) {
    if (!IsSkillEventId(skillEventName)) return false;
    auto it = skillEventDic.find(skillEventName);
    if (it == skillEventDic.end())
        skillEventDic.emplace(skillEventName, updateValue);
    else
        it->second = AddOnGrid(it->second, updateValue);
    return true;
}

// Value is written in both cases; the result tells an owned event whose value is 0 from one that
// is not owned.
bool LevelConfig::GetSkillEvent(const std::string& id, float& value) const {
    auto it = skillEventDic.find(id);
    if (it == skillEventDic.end()) {
        value = 0;
        return false;
    }
    value = it->second;
    return true;
}

bool LevelConfig::VerifyField(const std::string& field, float verifyValue) const {
    // Owned events are looked up first, so one would win over a statistic of the same name.
    auto owned = skillEventDic.find(field);
    if (owned != skillEventDic.end()) {
        float value = owned->second;
        return (verifyValue > 0 && value < verifyValue) || (verifyValue < 0 && value > verifyValue);
    }
    const FieldEntry* entry = FindField(field);
    // A name that is neither owned nor in the table passes, which lets through a skill event the
    // run does not own yet.
    if (!entry) return true;
    switch (entry->kind) {
        // Statistics are tested for being different, not for a bound: 3 against 3 fails, while
        // both 2 and 4 pass.
        case LevelFieldKind::Int: return static_cast<float>(this->*(entry->intField)) != verifyValue;
        case LevelFieldKind::Float: return this->*(entry->floatField) != verifyValue;
        case LevelFieldKind::Flag:
        case LevelFieldKind::Other: return false;
    }
    return false;
}

}  // namespace fm
