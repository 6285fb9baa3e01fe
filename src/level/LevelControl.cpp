/*
 * Drives the level mode: it sets up each level, counts its time down, brings in the boss, turns
 * duck deaths into damage and hands pond events to the owned skill events. What lasts for a run is
 * kept in config, which EnsureConfig makes on demand and Init resets; InitLevel resets what
 * belongs to one level. A level ends through GameWin, GameFail or LeaveLevel, and each sets
 * levelOver_. Tasks that wait across frames carry the levelSerial_ they started with and give up
 * if it has changed or the level is over. Without config the level runs no countdown and the
 * queries answer with neutral values.
 */
#include "level/LevelControl.h"

#include <algorithm>
#include <cmath>

#include "data/GameData.h"
#include "data/GameDatabase.h"
#include "data/ObjectPool.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "game/bodies/DuckBall.h"
#include "game/bodies/RingBall.h"
#include "game/combo/GameCombo.h"
#include "game/control/GameConfigData.h"
#include "game/control/GameControl.h"
#include "game/pond/BallControl.h"
#include "game/waves/WaveControl.h"
#include "game/waves/WaveData.h"
#include "game/pond/WallControl.h"
#include "level/BossCardMenu.h"
#include "level/EnemyBoss.h"
#include "level/EquipSlotLook.h"
#include "level/LevelConfig.h"
#include "level/LevelGameOverMenu.h"
#include "level/LevelInitMenu.h"
#include "level/LevelOverlay.h"
#include "level/LevelRewardMenu.h"
#include "level/LevelSkillEvents.h"
#include "level/LevelSkills.h"
#include "level/LevelWaveConfigData.h"
#include "level/SkillConfig.h"
#include "ui/AudioControl.h"
#include "ui/ScreenBands.h"
#include "ui/UiMgr.h"

namespace fm {

// Defined where LevelConfig and LevelSkills are complete types, which destroying the owning
// pointers to them requires.
LevelControl::LevelControl() = default;
LevelControl::~LevelControl() = default;

LevelOverlay* LevelControl::Overlay() const { return LevelOverlay::Instance(); }

// Makes config and skills_ together, once, so a true answer means that both exist. After a failed
// load config stays null and the next call tries again.
bool LevelControl::EnsureConfig() {
    if (config) return true;
    config = LevelConfig::FromDatabase(*GameDatabase::Instance());
    if (!config) return false;  // logged by FromDatabase
    skills_ = std::make_unique<LevelSkills>(*config);
    config->InitConfig();
    return true;
}

// ---- the run and its levels -------------------------------------------------------------------------

void LevelControl::Init() {
    isGetFishReward = false;
    runOver_ = false;
    runWon_ = false;
    levelOver_ = false;
    // A config made by this very call is already initialised; the second InitConfig matters for
    // one kept from an earlier run.
    if (EnsureConfig()) config->InitConfig();
    // A new run: the reward menu's locked offers belong to the last one.
    if (auto* reward = UiMgr::Instance()->GetMenu<LevelRewardMenu>()) reward->SetIsNewLevel(true);
    Overlay()->SetLifeDanger(false);
}

void LevelControl::GameInit() { InitLevel(); }

void LevelControl::InitLevel() {
    // A WinSequence or CreateBoss still waiting from the level before compares this number when it
    // wakes. levelOver_ alone could not stop it, because the next line clears that flag for the
    // new level.
    ++levelSerial_;
    levelOver_ = false;
    left_ = false;
    isWin = false;
    mergeDuckCount = manualLiftingDuckL3Count = manualLiftingDuckL4Count = manualLiftingDuckCount = 0;
    currentDuckPorpTime = 0;
    ringMergeDuckCount = 0;
    checkGetScoreValue = kHealScoreStep;
    isHasBoss = false;
    bossHurt_ = false;
    LevelOverlay* overlay = Overlay();
    if (!EnsureConfig()) {
        Log::Error("level mode: no run statistics, the level plays without waves");
        return;
    }
    // Comes before the overlay calls, since it refills the hit points and sets the armor they
    // display.
    config->InitLevel();
    overlay->ShowHp(config->Hp());
    overlay->ShowArmor(config->Armor());
    RefreshLifeDanger();

    // Stays 0 if the level table has no entry. Update counts down only from a value above 0, so
    // such a level is not won at once.
    waveTime = 0;
    if (const LevelWaveConfig* level = config->CurrentLevelWaveConfig()) {
        waveTime = level->waveTime;
        WaveControl* waves = WaveControl::Instance();
        waves->Init(level->startWaveIndex, GameDatabase::Instance()->GetData<LevelWaveData>(), config->CreateRingTime(), false);
        std::vector<float> ballRates, ringRates;
        std::vector<std::string> ballIds, ringIds;
        config->GetBallRates(ballRates, ballIds);
        config->GetRingRates(ringRates, ringIds);
        waves->InitBallRate(&ballRates);
        waves->InitBallRateIds(&ballIds);
        waves->InitRingRateIds(&ringIds, &ringRates);
    }  // else: logged by CurrentLevelWaveConfig; the level has no timer and no waves

    overlay->SetShown(true);
    overlay->SetBossWarningShown(false);
    overlay->SetBossBarShown(false);
    overlay->SetCountdownShown(true);
    // A boss level shows its own fixed countdown. waveTime is still taken from the table there,
    // but Update runs it down in normal levels only.
    overlay->ShowCountdown(config->IsBossLevel() ? kBossCountDown : waveTime);

    std::vector<std::string> equipIds;
    std::vector<int> equipLevels;
    config->GetEquips(equipIds, equipLevels);
    // Equipment carried from level to level is kept as two parallel lists, and its pond bodies are
    // made anew at each level start; entry i of one list belongs to entry i of the other.
    for (size_t i = 0; i < equipIds.size(); ++i) GameControl::Instance()->CreateEquip(equipIds[i], equipLevels[i]);

    if (config->IsBossLevel()) bossCountDown = kBossCountDown;
    PlaceTopWall();
}

// In a boss level the pond's top wall stands below the boss bar, as it stands below the HUD band in
// every level: no body drifts under the bar, and no tentacle strikes there.
void LevelControl::PlaceTopWall() const {
    ScreenBands bands = ScreenBands::Current();
    float top = config && config->IsBossLevel() ? bands.PondTopInsetBelowBossBar() : bands.PondTopInset();
    WallControl::Instance()->SetScreenInsets(top, bands.PondBottomInset());
}

void LevelControl::Update(float dt) {
    GameControl* game = GameControl::Instance();
    GameCombo* combo = game->GetGameCombo();
    bool rewarding = combo && combo->isInit && combo->IsComboRewarding();
    // All timers below stand still while the game or the level is stopped and while a combo is
    // being rewarded, so a reward costs the player no time.
    if (!game->IsRun() || rewarding || !isRun || !config) return;
    LevelOverlay* overlay = Overlay();

    // waveTime is tested before it is reduced, so only the frame that crosses zero starts the win:
    // 0.01 left with a dt of 0.02 gives -0.01, and the branch stays closed from then on.
    if (!config->IsBossLevel() && waveTime > 0) {
        waveTime -= dt;
        overlay->ShowCountdown(waveTime);
        if (waveTime <= 0) StartWinSequence();
    }
    if (config->IsBossLevel() && !isHasBoss) {
        bossCountDown -= dt;
        overlay->ShowCountdown(bossCountDown);
        // The overlay's own state serves as the latch that lets the warning sound play once and
        // not in every frame below the limit.
        if (bossCountDown < kBossWarningTime && !overlay->IsBossWarningShown()) {
            overlay->SetBossWarningShown(true);
            AudioControl::Instance()->PlaySound_BossWarning();
        }
        // The flag is set in the creation's first step, so the countdown starts it once.
        if (bossCountDown <= 0) StartTask(CreateBoss(levelSerial_));
    }
    // The rate is used as an interval in the unit of dt: at 10, one Duck_Prop appears for every 10
    // that pass. Zero or less turns the spawning off.
    float rate = config->DuckPropRate();
    if (rate > 0) {
        currentDuckPorpTime += dt;
        if (currentDuckPorpTime >= rate) {
            game->CreateBall("Duck_Prop", Ball::BallType::Duck);
            // Subtracting keeps the remainder, so spawns do not drift: 10.02 at an interval of 10
            // carries 0.02 over, where a reset to 0 would lose it.
            currentDuckPorpTime -= rate;
        }
    }
}

void LevelControl::StartWinSequence() { StartTask(WinSequence(levelSerial_)); }

// Waits for a running combo settlement, then for the pond's combo reward, and only then calls
// GameWin, which banks the score. The level is checked after each wait, because a drowned duck or
// a return home may have ended it in between.
Task<void> LevelControl::WinSequence(int levelSerial) {
    GameControl* game = GameControl::Instance();
    while (game->GetGameCombo() && game->GetGameCombo()->IsComboSettlement()) co_await NextFrame{};
    // A level lost or left meanwhile is not won after all.
    if (levelSerial != levelSerial_ || levelOver_) co_return;
    // Set before the reward is awaited, so IsWin already answers true while it plays. GameFail
    // sets it back if the level is lost during that wait.
    isWin = true;
    co_await BallControl::Instance()->ComboReward();
    if (levelSerial != levelSerial_ || levelOver_) co_return;
    GameWin();
}

void LevelControl::GameWin() {
    if (!config) return;
    isWin = true;
    // The number and the story are read before NextLevel moves the run on; read later they would
    // belong to the level to come.
    int number = LevelNumber();
    int unlockStory = 0;
    if (const LevelWaveConfig* level = config->CurrentLevelWaveConfig()) unlockStory = level->unlockSotryIndex;
    // Ends the pond and adds its score to the run first, so the totals logged below already
    // contain this level.
    GameOver();
    GameData::Instance()->UnlockStory(unlockStory);
    Log::Info("level {} won: score {}, money {}, hp {} of {}", number, config->Score(), config->Money(), config->Hp(), config->HpLimit());
    // False only after the boss level. Winning the last normal level still steps on, into the boss
    // level, and so leads to the reward menu.
    if (!config->NextLevel()) {
        runOver_ = true;
        runWon_ = true;
        AudioControl::Instance()->PlaySound_LevelFinalSuccess();
        Log::Info("run over: won at level {}, score {}", number, config->Score());
        UiMgr::Instance()->ShowMenu<LevelGameOverMenu>();
        return;
    }
    AudioControl::Instance()->PlaySound_LevelSuccess();
    UiMgr::Instance()->ShowMenu<LevelRewardMenu>();
    // NextLevel has already been called, so these are the updates of the level to come; the boss
    // level shares its table index with the last normal level.
    config->ApplyLevelUpdateRates();
}

void LevelControl::GameFail() {
    isWin = false;
    GameOver();
    if (!config) return;
    Log::Info("level {} lost: score {}, money {}", LevelNumber(), config->Score(), config->Money());
    // The run still stands on the lost level, since NextLevel is not called on this path, and
    // runOver_ stays false while a revive is possible.
    if (config->IsCanRevive()) {
        UiMgr::Instance()->ShowMenu<LevelRewardMenu>();  // a revive is offered there
        return;
    }
    runOver_ = true;
    runWon_ = false;
    Log::Info("run over: lost at level {}, score {}", LevelNumber(), config->Score());
    UiMgr::Instance()->ShowMenu<LevelGameOverMenu>();
}

void LevelControl::GameOver() {
    levelOver_ = true;
    // Kept apart because GameWin calls NextLevel after this, and LevelNumber then answers for the
    // next level.
    endedLevelNumber_ = LevelNumber();
    Overlay()->SetShown(false);
    GameControl* game = GameControl::Instance();
    game->GameOver();
    // Has to happen before NextLevel, while IsBossLevel still speaks of the level that has just
    // ended.
    if (IsBossLevel()) RemoveBoss();
    if (!config) return;
    // The pond's score counts twice, as score and as money to spend: 12 points add 12 to each.
    config->AddScore(game->Score());
    config->UpdateMoney(game->Score());
}

// The score reaches the run in GameOver, not here: going home also ends the game and must add nothing.
void LevelControl::GameRevive() {
    if (config) config->UpdateRevive(1);
}

void LevelControl::BackHome() { LeaveLevel(); }

void LevelControl::LeaveLevel() {
    if (IsBossLevel()) RemoveBoss();
    // Leaving does not change levelSerial_, so this flag is what makes a waiting WinSequence or
    // CreateBoss give up.
    levelOver_ = true;
    left_ = true;
    UiMgr* ui = UiMgr::Instance();
    // An open start or reward menu only needs hiding. With neither open the pond may still be
    // running and is ended through GameControl directly, which goes round this class's own
    // GameOver and its banking of score and money.
    if (auto* init = ui->GetMenu<LevelInitMenu>(); init && init->IsShow()) {
        init->Hide();
    } else if (auto* reward = ui->GetMenu<LevelRewardMenu>(); reward && reward->IsShow()) {
        reward->Hide();
    } else {
        Overlay()->SetShown(false);
        GameControl::Instance()->GameOver();
    }
    Overlay()->SetLifeDanger(false);
}

// A dead boss takes the same path as an expired countdown, so the combo waits and the checks for a
// lost level apply here too.
void LevelControl::BossDie() { StartWinSequence(); }

Task<void> LevelControl::CreateBoss(int levelSerial) {
    LevelOverlay* overlay = Overlay();
    overlay->SetBossWarningShown(false);
    AudioControl::Instance()->UpdateMusicPlaySpeed(1.03f);
    isHasBoss = true;
    overlay->SetBossBarShown(true);
    overlay->SetCountdownShown(false);
    EnemyBoss* boss = co_await EnemyBoss::Create(config ? config->LevelIndexTotal() : 0, GameControl::Instance()->BallContainer());
    if (!boss) {
        // isHasBoss stays true after a failure, so Update does not try again in every frame.
        Log::Error("the boss \"EnemyBoss\" could not be made; the boss level goes on without it");
        co_return;
    }
    if (levelSerial != levelSerial_ || levelOver_) {  // the level ended while the boss was being made
        boss->Remove();
        co_return;
    }
    // Both callbacks are set before StartRun, so no change of the boss's life goes unreported.
    boss->onUpdateBossHp = [this](int currentLife, float lifeRate, int colorIndex) { UpdateBossHp(currentLife, lifeRate, colorIndex); };
    boss->onBossDie = [this] { BossDie(); };
    enemyBoss.Reset(boss);
    // The level was started before the boss existed, and StartRun reached none then, so the boss
    // is started here.
    boss->StartRun();
    BossCardMenu::ShowIfFirstBoss();
}

EnemyBoss* LevelControl::GetEnemyBoss() const { return enemyBoss.Get(); }

void LevelControl::RemoveBoss() {
    if (EnemyBoss* boss = enemyBoss.Get()) boss->Remove();
    enemyBoss.Reset();
}

// ---- running and stopping ---------------------------------------------------------------------------

void LevelControl::StartRun() {
    isRun = true;
    if (EnemyBoss* boss = enemyBoss.Get()) boss->StartRun();
}

void LevelControl::StopRun() {
    isRun = false;
    if (EnemyBoss* boss = enemyBoss.Get()) boss->StopRun();
}

// The scale itself is not used; the boss is only told to update its own.
void LevelControl::SetTimeScale(float) {
    if (EnemyBoss* boss = enemyBoss.Get()) boss->UpdateTimeScale();
}

void LevelControl::ComboReward() {
    if (EnemyBoss* boss = enemyBoss.Get(); boss && IsBossLevel()) boss->ForceHide();
}

void LevelControl::ComboRewardOver() {
    if (EnemyBoss* boss = enemyBoss.Get(); boss && IsBossLevel()) boss->UnForceHide();
}

void LevelControl::ComboRewardSettlement_PlayMusic_GameBgm() {
    // Applies the speed set in CreateBoss once more, but only while a boss is held; otherwise the
    // music is left as it is.
    if (IsBossLevel() && enemyBoss) AudioControl::Instance()->UpdateMusicPlaySpeed(1.03f);
}

// ---- hit points and armor ---------------------------------------------------------------------------

void LevelControl::UpdateHp(int updateValue) {
    if (!config) return;
    // Armor takes damage first and the hit points take what is left. Armor 3 with -2 leaves armor
    // 1 and ends here; armor 2 with -3 gives a rest of -1, so armor drops to 0 and one hit point
    // is lost. Healing skips this block.
    if (updateValue < 0 && config->Armor() >= 1) {
        // Worked out before UpdateArmor, which stops at 0 and would lose the part of the damage
        // that goes through.
        int rest = config->Armor() + updateValue;
        UpdateArmor(updateValue);
        if (rest > 0) {
            Overlay()->ShowHp(config->Hp());
            return;
        }
        updateValue = rest;
    }
    config->UpdateHp(updateValue);
    Overlay()->ShowHp(config->Hp());
    RefreshLifeDanger();
}

void LevelControl::UpdateArmor(int updateValue) {
    if (!config) return;
    config->UpdateArmor(updateValue);
    Overlay()->ShowArmor(config->Armor());
    RefreshLifeDanger();
}

void LevelControl::AddArmor(int value, Vec2 pos) {
    UpdateArmor(value);
    GameControl::Instance()->CreateUiEffectText(value, pos, "ArmorReturnText");
}

// The warning looks at the sum, so armor can hold it off: 2 hit points with 2 armor show none, 2
// with 1 do. It must follow every change of either value.
void LevelControl::RefreshLifeDanger() {
    if (config) Overlay()->SetLifeDanger(config->Hp() + config->Armor() <= 3);
}

void LevelControl::UpdateBossHp(int currentLife, float lifeRate, int state) {
    // Reports with a full bar leave the flag alone; once set it lasts until InitLevel clears it.
    if (lifeRate < 1) bossHurt_ = true;
    Overlay()->UpdateBossHp(currentLife, lifeRate, state);
}

// ---- triggers -------------------------------------------------------------------------------------

void LevelControl::DuckDie(DuckBall* duck) {
    AudioControl::Instance()->PlaySound_DuckDie();
    // A drowned duck costs its level in hit points, so one of level 3 costs 3. Level and position
    // are read before Remove gives the duck up.
    int damage = duck->Level();
    GameControl::Instance()->CreateUiEffectText(damage, duck->Position(), "DamageText");
    UpdateHp(-damage);
    duck->Remove();
    // Runs before the test for defeat, so a change the event makes to the hit points still counts.
    RunSkillEvent("SkillEvent_DuckDie", {});
    // A level already lost (two ducks drowning in one frame) is not lost twice.
    if (config && config->Hp() == 0 && !levelOver_) GameFail();
}

void LevelControl::RingDie(RingBall* ring) {
    GameControl::Instance()->CreateSmoke(ring->Position());
    ring->Remove();
}

int LevelControl::GetDuckScore(DuckBall* duck) {
    // A negative ScoreChange is ignored: a level 2 duck is worth 3 with a change of 1, and still 2
    // with a change of -1.
    int value = duck->Level() + std::max(config ? config->ScoreChange() : 0, 0);
    if (value > 0) ShowScoreText(value, duck->Position());
    return value;
}

void LevelControl::MergeDuck(DuckBall* duck) {
    float value = 0;
    // value serves only as the ownership test here; RunSkillEvent fetches it again for the event.
    // Merges made before the event is owned are therefore not counted.
    if (!config || !config->GetSkillEvent("SkillEvent_MergeDuck", value)) return;
    SkillEventArgs args;
    args.count = ++mergeDuckCount;
    args.duck = duck;
    RunSkillEvent("SkillEvent_MergeDuck", args);
}

void LevelControl::ManualLiftingDuck(DuckBall* duck) {
    if (!config) return;
    float value = 0;
    if (duck->Level() == 3 && config->GetSkillEvent("SkillEvent_ManualLiftingDuckL3", value)) {
        SkillEventArgs args;
        args.count = ++manualLiftingDuckL3Count;
        RunSkillEvent("SkillEvent_ManualLiftingDuckL3", args);
    }
    if (duck->Level() == 4 && config->GetSkillEvent("SkillEvent_ManualLiftingDuckL4", value)) {
        SkillEventArgs args;
        args.count = ++manualLiftingDuckL4Count;
        RunSkillEvent("SkillEvent_ManualLiftingDuckL4", args);
    }
    // No else: a level 3 duck counts for its own event and for this general one when both are
    // owned, each with its own counter.
    if (config->GetSkillEvent("SkillEvent_ManualLiftingDuck", value)) {
        SkillEventArgs args;
        args.count = ++manualLiftingDuckCount;
        RunSkillEvent("SkillEvent_ManualLiftingDuck", args);
    }
}

void LevelControl::GetScore(int currentScore) {
    SkillEventArgs args;
    args.score = currentScore;
    RunSkillEvent("SkillEvent_GetScore", args);
}

void LevelControl::OnPondEvent(const PondEvent& event) {
    SkillEventArgs args;
    args.pos = event.pos;
    args.duck = event.duck;
    // The id is put together from the pond event's name, so an event the run does not own simply
    // ends in RunSkillEvent with false.
    RunSkillEvent("SkillEvent_" + std::string(event.name), args);
}

void LevelControl::ShowComboCount(int count, Vec2 pos) {
    // In this order; one step may fire several (60 fires all three).
    for (const char* id : {"SkillEvent_Combo3", "SkillEvent_Combo4", "SkillEvent_Combo5"}) {
        SkillEventArgs args;
        args.count = count;
        args.pos = pos;
        RunSkillEvent(id, args);
    }
}

bool LevelControl::ExecuteSkillEvent(const std::string& funcName, const SkillEventArgs& args) {
    return LevelSkillEvents::Execute(*this, funcName, args);
}

// The gate for skill events: one that is not owned does nothing. args is a copy, so filling in the
// owned value leaves the caller's arguments untouched. ExecuteSkillEvent, by contrast, tests no
// ownership.
bool LevelControl::RunSkillEvent(const std::string& id, SkillEventArgs args) {
    if (!config || !config->GetSkillEvent(id, args.value)) return false;
    return ExecuteSkillEvent(id, args);
}

void LevelControl::ShowScoreText(int value, Vec2 pos) {
    GameControl::Instance()->CreateUiEffectText(value, pos - Vec2{0, 0.8f}, "ScoreText");
}

// Null when the pond holds no duck; among equals the first in the list is taken.
DuckBall* LevelControl::LeastLifeDuck() {
    DuckBall* least = nullptr;
    for (DuckBall* duck : BallControl::Instance()->DuckBalls())
        if (!least || duck->CurrentLife() < least->CurrentLife()) least = duck;
    return least;
}

// ---- values read by others ----------------------------------------------------------------------------

bool LevelControl::IsHasComboReward() const { return config && config->IsHasComboReward(); }
bool LevelControl::IsShowScoreText() const { return true; }
float LevelControl::GetDuckSurplusLife() const { return config ? config->DuckLifeTimeExtend() : 0; }
// A dress's extra life counts only in the level mode.
float LevelControl::DuckLifeBonus(int dressSurplusLife) const {
    return static_cast<float>(dressSurplusLife) + GetDuckSurplusLife();
}
float LevelControl::BombLifeBonus() const { return config ? config->BombLifeTimeExtend() : 0; }
bool LevelControl::IsHasDressEffect() const { return true; }
bool LevelControl::IsBossLevel() const { return config && config->IsBossLevel(); }
bool LevelControl::IsWin() const { return isWin; }
bool LevelControl::HasPauseStatistics() const { return config && !IsLevelOver(); }

int LevelControl::LevelIndex() const { return config ? config->LevelIndex() : 0; }
int LevelControl::LevelIndexTotal() const { return config ? config->LevelIndexTotal() : 0; }
// Counts from 1 for display. In a run of 5 levels the last normal one has index 4 and shows 5; the
// boss level keeps index 4 and shows 6 through the extra 1.
int LevelControl::LevelNumber() const { return LevelIndex() + 1 + (IsBossLevel() ? 1 : 0); }
int LevelControl::Score() const { return config ? config->Score() : 0; }
int LevelControl::Money() const { return config ? config->Money() : 0; }
int LevelControl::Hp() const { return config ? config->Hp() : 0; }
int LevelControl::Armor() const { return config ? config->Armor() : 0; }
bool LevelControl::IsFullOfHp() const { return config && config->IsFullOfHp(); }

int LevelControl::GetLevelUnlockingStory(int chapterIndex) const {
    const auto* table = GameDatabase::Instance()->GetData<LevelWaveConfigData>();
    // Story 0 is what GameWin passes when the level has no table entry, so it is turned away
    // before the search. Otherwise the first matching entry gives its level number from 1: the
    // third entry answers 3.
    if (!table || chapterIndex <= 0) return 0;
    for (size_t i = 0; i < table->levelWaveConfigs.size(); ++i)
        if (table->levelWaveConfigs[i].unlockSotryIndex == chapterIndex) return static_cast<int>(i) + 1;
    return 0;
}

// ---- skills ---------------------------------------------------------------------------------------

bool LevelControl::AddSkill(const SkillConfig& skill) { return EnsureConfig() && skills_->AddSkill(skill); }
// Skills may be added before the first level is set up, so these calls make the statistics if
// needed; skills_ is touched only after EnsureConfig has answered true.
bool LevelControl::AddInitSkill(const SkillConfig& skill) { return EnsureConfig() && skills_->AddInitSkill(skill); }
bool LevelControl::AddUpgradeSkill(const UpgradeSkillConfig& skill) { return EnsureConfig() && skills_->AddUpgradeSkill(skill); }
bool LevelControl::Event_AddEquip(float level, const std::string& id) { return EnsureConfig() && skills_->Event_AddEquip(level, id); }
bool LevelControl::Event_UpdateField(float numValue, const std::string& fieldName) {
    return EnsureConfig() && skills_->Event_UpdateField(numValue, fieldName);
}
bool LevelControl::Event_UpdateSkillEvent(float numValue, const std::string& skillEventName) {
    return EnsureConfig() && skills_->Event_UpdateSkillEvent(numValue, skillEventName);
}
bool LevelControl::VerifyField(const std::string& field, float verifyValue) const {
    return config && config->VerifyField(field, verifyValue);
}
std::optional<LevelFieldValue> LevelControl::GetField(const std::string& fieldName) const {
    if (!config) return std::nullopt;
    return config->GetField(fieldName);
}
int LevelControl::GetDiscountMoney(int money) const { return skills_ ? skills_->GetDiscountMoney(money) : money; }
void LevelControl::UpdateMoney(int v) {
    if (config) config->UpdateMoney(v);
}
void LevelControl::UpdateLevelTotal(int levelCount) {
    if (!config) return;
    // Every level of the run must have its table entry; a longer run would reach a level with no time
    // and no waves, so it is refused and the run keeps its length.
    const auto* table = GameDatabase::Instance()->GetData<LevelWaveConfigData>();
    int available = table ? static_cast<int>(table->levelWaveConfigs.size()) : 0;
    if (levelCount < 1 || levelCount > available) {
        Log::Error("a run of {} levels does not fit the level table of {}; the run keeps {} levels", levelCount, available,
                   config->LevelIndexTotal() + 1);
        return;
    }
    // The length must be set before the skipping below, because NextLevel depends on it to know
    // where the boss level begins.
    config->UpdateLevelTotal(levelCount);
    if (firstLevel_ <= 1) return;
    // Repeats GameWin's steps for each skipped level, so the rates are those of a run that got
    // here by winning. With a first level of 4, skipped runs through 1, 2 and 3, and three steps
    // are taken; the loop ends early if the run has no further level.
    for (int skipped = 1; skipped < firstLevel_ && config->NextLevel(); ++skipped) config->ApplyLevelUpdateRates();
    Log::Info("level run: starts at level {}", LevelNumber());
}

int LevelControl::firstLevel_ = 1;
void LevelControl::SetFirstLevel(int levelNumber) { firstLevel_ = std::max(levelNumber, 1); }
bool LevelControl::AddEquip(const std::string& id, int level) { return config && config->AddEquip(id, level); }
void LevelControl::RemoveEquip(int index) {
    if (config) config->RemoveEquip(index);
}
// Merges two equal slots: the 2 asks for a second match, which is dropped while the first rises.
// Two slots of one id at level 0 become a single slot at level 1.
bool LevelControl::UpgradeEquip(const std::string& id, int level) {
    // Two slots at the last configured level stay apart: a level above it has no cooldown, range or body.
    return config && EquipCanRise(id, level) && config->UpgradeEquip(id, level, 2, true);
}
bool LevelControl::CheckEquipIsCanUpgrade(int index, const std::string& id, int level) const {
    return config && config->CheckEquipIsCanUpgrade(index, id, level);
}
void LevelControl::GetEquips(std::vector<std::string>& ids, std::vector<int>& levels) const {
    // Cleared first, so a caller reusing its lists gets empty ones when there are no statistics.
    ids.clear();
    levels.clear();
    if (config) config->GetEquips(ids, levels);
}

}  // namespace fm
