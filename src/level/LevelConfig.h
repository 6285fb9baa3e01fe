#pragma once
// The statistics of one level-mode run: hit points and armor, spawn weights, bonuses, owned skill events
// and the equipment carried from level to level. It lives in memory only; the level controller owns one
// and re-initialises it at every run start.
//
// Skills and the level table change the statistics by field name (UpdateField), through one fixed table
// of names; integers take whole steps and floats stay on a grid of three decimals, so authored values
// such as 0.1 + 0.2 land exactly on 0.3 and eligibility bounds can be compared for equality.
// Hit points stay within 0..hpLimit and armor at 0 or above, whatever changes them.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace fm {

class GameDatabase;
class LevelConfigData;
class LevelWaveConfigData;
struct LevelWaveConfig;

enum class LevelFieldKind { Int, Float, Flag, Other };

// A field's value; only the member of its kind is meaningful (none for the map and the lists).
struct LevelFieldValue {
    LevelFieldKind kind = LevelFieldKind::Other;
    int intValue = 0;
    float floatValue = 0;
    bool flagValue = false;
};

class LevelConfig {
public:
    // The records must outlive the statistics (the configuration database keeps them for the program's life).
    LevelConfig(const LevelConfigData& data, const LevelWaveConfigData& levelTable);
    // The statistics on the loaded records; nullptr (logged) when a level record is missing.
    static std::unique_ptr<LevelConfig> FromDatabase(const GameDatabase& database);

    // Run start: every field takes its run-start value; the map and both lists are emptied.
    void InitConfig();
    // Level start: full hit points, the level's armor, no discount.
    void InitLevel();

    void UpdateHp(int v);
    void UpdateUpLimit(int v);
    void UpdateInitArmor(int v);
    void UpdateArmor(int v);
    void AddScore(int v) { score += v; }
    void UpdateMoney(int v) { money += v; }
    void UpdateRevive(int v) { reviveCount += v; }
    void UpdateLevelTotal(int levelCount) { levelIndexTotal = levelCount - 1; }
    bool IsCanRevive() const;

    // Steps to the next level, or from the last normal level into the boss level (same index); false
    // once the boss level itself is done.
    bool NextLevel();
    // The level table entry of the current level; nullptr (logged) when the index lies beyond the table.
    const LevelWaveConfig* CurrentLevelWaveConfig() const;
    // Applies the current level's rate updates in list order; false (logged) at the first that names no
    // field, and the rest are not applied.
    bool ApplyLevelUpdateRates();

    // What a duck spawn may become instead of the wave's next duck, with weights; "" (weight 1) last
    // stands for the wave's own duck. Both empty when no weight is positive.
    void GetBallRates(std::vector<float>& values, std::vector<std::string>& ids) const;
    // ("Ring_Unive", univeRingRate) and ("", 1) for the normal ring, or both empty.
    void GetRingRates(std::vector<float>& values, std::vector<std::string>& ids) const;

    // Equipment slots, never more than LevelConfigData::equipLimit through AddEquip. With full slots a
    // new equipment raises an equal one (same id and level) instead, or is refused.
    bool AddEquip(const std::string& id, int level);
    // At the upgradeCount-th slot with this id and level, raises the match before it (or that slot when it
    // is the first) by one level and, with isRemove, drops the slot itself; false when there are fewer.
    bool UpgradeEquip(const std::string& id, int level, int upgradeCount, bool isRemove);
    void RemoveEquip(int index);
    // Another slot than `index` holds the same id at the same level.
    bool CheckEquipIsCanUpgrade(int index, const std::string& id, int level) const;
    void GetEquips(std::vector<std::string>& ids, std::vector<int>& levels) const;

    // Field-name access. Unknown names: GetField answers nothing, UpdateField answers false.
    static bool IsField(const std::string& fieldName);
    // Every name of the table, in declaration order.
    static std::vector<std::string> FieldNames();
    static std::optional<LevelFieldKind> FieldKind(const std::string& fieldName);
    std::optional<LevelFieldValue> GetField(const std::string& fieldName) const;
    bool UpdateField(const std::string& fieldName, float updateValue);
    // Adds to an owned event (on the three-decimal grid) or owns it with exactly this value; false for
    // an id that is no skill event.
    bool UpdateSkillEvent(const std::string& skillEventName, float updateValue);
    bool GetSkillEvent(const std::string& id, float& value) const;
    // Whether a skill with this eligibility test may still be offered: an owned event is bounded above
    // by a positive bound and below by a negative one; a field passes while it differs from the bound.
    bool VerifyField(const std::string& field, float verifyValue) const;

    // The grid step shared by float fields and skill events: R(a x 1000 + b x 1000) / 1000 in single
    // precision, halves to even.
    static float AddOnGrid(float current, float updateValue);

    int LevelIndex() const { return levelIndex; }
    int LevelIndexTotal() const { return levelIndexTotal; }
    bool IsBossLevel() const { return isBossLevel; }
    int ReviveCount() const { return reviveCount; }
    int Hp() const { return hp; }
    int HpLimit() const { return hpLimit; }
    int Armor() const { return armor; }
    int Score() const { return score; }
    int Money() const { return money; }
    float DuckPropRate() const { return duckPropRate; }
    bool IsHasComboReward() const { return isHasComboReward != 0; }
    float DuckLifeTimeExtend() const { return duckLifeTimeExtend; }
    float BombLifeTimeExtend() const { return bombLifeTimeExtend; }
    int ScoreChange() const { return scoreChange; }
    float CreateRingTime() const { return createRingTime; }
    float MoneyDiscount() const { return moneyDiscount; }
    const std::map<std::string, float>& SkillEventDic() const { return skillEventDic; }
    bool IsFullOfHp() const { return hp == hpLimit; }

private:
    struct FieldEntry;
    static const std::vector<FieldEntry>& Table();
    static const FieldEntry* FindField(const std::string& fieldName);
    // Brings hp back into 0..hpLimit and armor to 0 or above after any change.
    void KeepLifeInBounds();

    const LevelConfigData& data_;
    const LevelWaveConfigData& levelTable_;

    int levelIndex = 0;
    int levelIndexTotal = 0;
    bool isBossLevel = false;
    int reviveCount = 0;
    int hp = 0;
    int armor = 0;
    int score = 0;
    int money = 0;
    float duckPropRate = 0;
    int isHasComboReward = 0;
    int hpLimit = 0;
    int initArmor = 0;
    int scoreChange = 0;
    float createRingTime = 0;
    float duckLifeTimeExtend = 0;
    float duckL2Rate = 0;
    float duckL3Rate = 0;
    float duckL4Rate = 0;
    float meteoriteRate = 0;
    float tentacleRate = 0;
    float bombRate = 0;
    float bombLifeTimeExtend = 0;
    float univeRingRate = 0;
    float moneyDiscount = 0;
    // Ordered by id, so the statistics view lists owned events in a stable order.
    std::map<std::string, float> skillEventDic;
    std::vector<std::string> equipIds;
    std::vector<int> equipLevels;
};

}  // namespace fm
