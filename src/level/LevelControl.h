#pragma once
// The level mode: a run of timed levels with hit points and armor, skills bought between levels and a
// boss on the last level. The controller owns the run statistics (LevelConfig), starts every level
// (waves, spawn weights, equipment, boss countdown), counts its time down, takes hit points when ducks
// drown (armor first), scores rescues, runs the owned skill events when their triggers happen, spawns
// prop ducks, and ends levels as won or lost. The overlay (LevelOverlay) shows what it decides.
//
// A run: Init -> for every level: GameControl.GameInit -> InitLevel -> GameControl.GameStart -> frames
// -> the win sequence or GameFail -> GameOver -> the reward menu (next level or a revive) or the result
// menu (LevelRewardMenu, LevelGameOverMenu).
#include <memory>
#include <string>
#include <vector>

#include "data/PoolRef.h"
#include "data/SingleBehaviour.h"
#include "engine/Math.h"
#include "engine/Task.h"
#include "game/modes/IGameMode.h"
#include "level/LevelConfig.h"

namespace fm {

class DuckBall;
class EnemyBoss;
class LevelOverlay;
class LevelSkills;
class RingBall;
struct SkillConfig;
struct UpgradeSkillConfig;

// What a trigger hands its skill-event handler; each handler reads the parts its trigger fills.
struct SkillEventArgs {
    float value = 0;            // the owned event's value
    int count = 1;              // the trigger's counter (combo count, rescues counted, ...)
    Vec2 pos{0, 0};             // where it happened
    DuckBall* duck = nullptr;   // the duck it happened to
    int score = 0;              // the game's score (SkillEvent_GetScore)
};

class LevelControl : public SingleBehaviour<LevelControl>, public IGameMode {
public:
    // Seconds the boss level counts down before the boss comes, and when the warning shows.
    static constexpr float kBossCountDown = 20;
    static constexpr float kBossWarningTime = 3;
    // Scores at which SkillEvent_GetScore heals.
    static constexpr int kHealScoreStep = 150;

    bool isRun = false;
    float waveTime = 0;
    // The current level is won; the hand ignores touches while it is set.
    bool isWin = false;
    bool isGetFishReward = false;
    int32_t mergeDuckCount = 0;
    int32_t manualLiftingDuckL3Count = 0;
    int32_t manualLiftingDuckL4Count = 0;
    int32_t manualLiftingDuckCount = 0;
    float currentDuckPorpTime = 0;
    int32_t ringMergeDuckCount = 0;
    // The boss of the boss level while it fights; it lives in the pond's tree and goes back to the pool.
    PoolRef<EnemyBoss> enemyBoss;
    float bossCountDown = 0;
    bool isHasBoss = false;
    int32_t checkGetScoreValue = kHealScoreStep;
    bool bossHurt_ = false;

    LevelControl();
    ~LevelControl() override;

    // ---- the run and its levels ----
    // Run start: fresh statistics (made on first use and kept).
    void Init();
    // Called by GameControl.GameInit in level mode, after the combo was initialised.
    void InitLevel();
    void GameWin();
    void GameFail();
    void GameOver();
    void GameRevive();
    void LeaveLevel();
    void BossDie();
    void SetGetFishReward(bool v) { isGetFishReward = v; }
    void Update(float dt) override;

    // ---- hit points and armor ----
    // A loss goes through armor first; hit points stay within 0..hpLimit.
    void UpdateHp(int updateValue);
    void UpdateArmor(int updateValue);
    void AddArmor(int value, Vec2 pos);
    void UpdateBossHp(int currentLife, float lifeRate, int state);
    // The boss of this boss level has lost life (the result menu says "so close" only then).
    bool IsBossHurt() const { return bossHurt_; }
    void RingMergeDuck() { ++ringMergeDuckCount; }

    // ---- skills (forwarded to the statistics) ----
    bool AddSkill(const SkillConfig& skill);
    bool AddInitSkill(const SkillConfig& skill);
    bool AddUpgradeSkill(const UpgradeSkillConfig& skill);
    bool Event_AddEquip(float level, const std::string& id);
    bool Event_UpdateField(float numValue, const std::string& fieldName);
    bool Event_UpdateSkillEvent(float numValue, const std::string& skillEventName);
    bool VerifyField(const std::string& field, float verifyValue) const;
    std::optional<LevelFieldValue> GetField(const std::string& fieldName) const;
    int GetDiscountMoney(int money) const;
    void UpdateMoney(int v);
    // Sets the run's length at its start; a first level given by SetFirstLevel is taken there.
    void UpdateLevelTotal(int levelCount);
    // Tests and the window flows: every run begins at this level (1-based; beyond the normal levels, the
    // boss level), the ones before it skipped without score but with their rate updates. 1: as played.
    static void SetFirstLevel(int levelNumber);
    bool AddEquip(const std::string& id, int level);
    void RemoveEquip(int index);
    bool UpgradeEquip(const std::string& id, int level);
    bool CheckEquipIsCanUpgrade(int index, const std::string& id, int level) const;
    void GetEquips(std::vector<std::string>& ids, std::vector<int>& levels) const;
    // Runs the skill-event handler of that name; false (logged) when there is none.
    bool ExecuteSkillEvent(const std::string& funcName, const SkillEventArgs& args);

    // ---- read-only ----
    // The run statistics; nullptr until the first run start (or when the level records are missing).
    LevelConfig* Config() const { return config.get(); }
    bool IsGetFishReward() const { return isGetFishReward; }
    int LevelIndex() const;
    int LevelIndexTotal() const;
    // The current level counted from 1; the boss level follows the last normal level.
    int LevelNumber() const;
    int Score() const;
    int Money() const;
    int Hp() const;
    int Armor() const;
    bool IsFullOfHp() const;
    int RingMergeDuckCount() const { return ringMergeDuckCount; }
    EnemyBoss* GetEnemyBoss() const;
    // The number of the level that ended last (LevelNumber has moved on after a win).
    int EndedLevelNumber() const { return endedLevelNumber_; }
    // The level has ended (won or lost) and waits for the next level, a revive or the run's end.
    bool IsLevelOver() const { return levelOver_; }
    // The run is over: the boss level won, or a level lost with no revive left.
    bool IsRunOver() const { return runOver_; }
    bool IsRunWon() const { return runWon_; }
    // The player went home from the level.
    bool IsLeft() const { return left_; }

    // ---- IGameMode ----
    bool IsHasComboReward() const override;
    void GameInit() override;
    void StartRun() override;
    void StopRun() override;
    void BackHome() override;
    void DuckDie(DuckBall* duck) override;
    void RingDie(RingBall* ring) override;
    // A body's event runs the owned skill event of the same name ("SkillEvent_" + the event's name).
    void OnPondEvent(const PondEvent& event) override;
    void GetScore(int currentScore) override;
    int GetDuckScore(DuckBall* duck) override;
    void MergeDuck(DuckBall* duck) override;
    void ManualLiftingDuck(DuckBall* duck) override;
    bool IsShowScoreText() const override;
    float GetDuckSurplusLife() const;
    float DuckLifeBonus(int dressSurplusLife) const override;
    float BombLifeBonus() const override;
    bool IsHasDressEffect() const override;
    bool IsBossLevel() const override;
    bool IsWin() const override;
    void SetTimeScale(float v) override;
    void ShowComboCount(int count, Vec2 pos) override;
    void ComboReward() override;
    void ComboRewardOver() override;
    void ComboRewardSettlement_PlayMusic_GameBgm() override;
    // During a level the pause is also where the run's statistics are looked at.
    bool HasPauseStatistics() const override;
    // The run: where it stands and what it carries (LevelControlState.cpp).
    void DescribeState(nlohmann::json& state) const override;

    // Called by the story: the number (from 1) of the level whose win unlocks this chapter, 0 for none.
    int GetLevelUnlockingStory(int chapterIndex) const;

    // ---- shown effects, shared with the skill-event handlers ----
    // A floating score, always 0.8 below `pos`.
    void ShowScoreText(int value, Vec2 pos);
    // The duck with the least life left (the first of equals), or nullptr.
    static DuckBall* LeastLifeDuck();
    static int firstLevel_;
    LevelOverlay* Overlay() const;

private:
    void PlaceTopWall() const;
    bool EnsureConfig();
    // Runs the owned event `id` with `args` (value filled in); false when it is not owned.
    bool RunSkillEvent(const std::string& id, SkillEventArgs args);
    void RefreshLifeDanger();
    void StartWinSequence();
    Task<void> WinSequence(int levelSerial);
    Task<void> CreateBoss(int levelSerial);
    void RemoveBoss();

    std::unique_ptr<LevelConfig> config;
    std::unique_ptr<LevelSkills> skills_;
    // Counts level starts, so sequences spanning frames can tell that their level has ended.
    int levelSerial_ = 0;
    bool levelOver_ = false;
    bool runOver_ = false;
    bool runWon_ = false;
    bool left_ = false;
    int endedLevelNumber_ = 0;
};

}  // namespace fm
