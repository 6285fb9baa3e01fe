/*
 * Runs a play session from set-up to its end and sends mode-specific work to the leisure, level or
 * wave controller chosen by currentGameMode. GameInit clears the counters and prepares the mode,
 * GameStart and GameStop switch isRun together with the ball and wave controllers, and GameOver
 * closes the session. A lost game first stops without setting isOver, which leaves room for
 * GameRevive to start it again. The class also keeps the score, counts slow motion down in Update
 * and spawns pooled effects as coroutines.
 */
#include "game/GameControl.h"

#include "data/EnergyControl.h"
#include "data/GameData.h"
#include "data/GameDatabase.h"
#include "data/ObjectPool.h"
#include "engine/App.h"
#include "engine/Log.h"
#include "game/BallControl.h"
#include "game/DuckBall.h"
#include "game/GameCombo.h"
#include "game/GameConfigData.h"
#include "game/HandControl.h"
#include "game/LeisureControl.h"
#include "game/RingBall.h"
#include "game/WallControl.h"
#include "game/WaveData.h"
#include "game/WaveControl.h"
#include "level/LevelControl.h"
#include "services/OnlineControl.h"
#include "ui/AudioControl.h"
#include "ui/EffectAnim.h"
#include "ui/EffectText.h"
#include "ui/GameOverMenu.h"
#include "ui/GameUi.h"
#include "ui/GuideControl.h"
#include "ui/ParticleAnim.h"
#include "ui/UiMgr.h"

namespace fm {

using Mode = ConfigData::GameMode;

void GameControl::Awake() {
    // The scene may set the containers; any that it leaves out are made here.
    Scene& scene = gameObject()->GetScene();
    if (!ballContainer) ballContainer = scene.CreateObject("BallContainer", gameObject());
    if (!effectContainer) effectContainer = scene.CreateObject("EffectContainer", gameObject());
    if (!uiEffectContainer) uiEffectContainer = scene.CreateObject("UiEffectContainer", gameObject());
    // GameInit and GameOver call through gameCombo directly, so it has to be set by the time Awake
    // ends.
    if (!gameCombo) gameCombo = scene.CreateObject("GameCombo", gameObject())->AddBehaviour<GameCombo>();
}

// Falls back to a default-built record when the database has none, so callers can read fields
// without a null check. The fallback is static, which keeps the returned reference valid.
const GameConfigData& GameControl::Config() {
    static const GameConfigData empty;
    const GameConfigData* config = GameDatabase::Instance()->GetData<GameConfigData>();
    return config ? *config : empty;
}

void GameControl::Init() {
    EnergyControl::Instance()->Init();
    WallControl::Instance()->Init();
}

// currentGameMode must be set before this call, since it picks the branch below. Nothing here sets
// isRun, so the bodies and waves do not run until GameStart.
void GameControl::GameInit() {
    AudioControl::Instance()->PlayMusic_GameBgm();
    isOver = false;
    score = 0;
    mergeDuckCount = 0;
    reviveCount = 0;
    GameUi::Instance()->Show();
    GameUi::Instance()->UpdateScoreText(0);
    // Drops slow motion left from an earlier session, including its remaining time, and passes the
    // default scale on to the balls.
    ResetTimeScale();
    BallControl::Instance()->Init();
    switch (currentGameMode) {
        case Mode::LeisureMode:
            gameCombo->Init(LeisureControl::Instance()->isHasComboReward, -1, -1);
            LeisureControl::Instance()->GameInit();
            break;
        case Mode::LevelMode:
            gameCombo->Init(LevelControl::Instance()->IsHasComboReward(), -1, -1);
            LevelControl::Instance()->InitLevel();
            break;
        case Mode::EndlessMode: {
            gameCombo->Init(true, -1, -1);
            WaveControl* waves = WaveControl::Instance();
            waves->Init(Config().initWaveIndex, GameDatabase::Instance()->GetData<WaveData>(), 0.5f, true);
            waves->InitBallRate(nullptr);
            waves->InitBallRateIds(nullptr);
            waves->InitRingRateIds(nullptr, nullptr);
            // The guide starts from step 0 only while the player data does not have isGuide set.
            if (!GameData::Instance()->isGuide) GuideControl::Instance()->PlayGuide(0);
            break;
        }
    }
}

// The isRun guard makes a repeated call do nothing, so the controllers are started once per run.
// Endless mode needs no branch of its own because WaveControl is started for every mode.
void GameControl::GameStart() {
    if (isRun) return;
    isRun = true;
    BallControl::Instance()->StartRun();
    WaveControl::Instance()->StartRun();
    if (currentGameMode == Mode::LeisureMode) LeisureControl::Instance()->StartRun();
    else if (currentGameMode == Mode::LevelMode) LevelControl::Instance()->StartRun();
}

void GameControl::GameStop() {
    if (!isRun) return;
    isRun = false;
    BallControl::Instance()->StopRun();
    WaveControl::Instance()->StopRun();
    if (currentGameMode == Mode::LeisureMode) LeisureControl::Instance()->StopRun();
    else if (currentGameMode == Mode::LevelMode) LevelControl::Instance()->StopRun();
}

// Ends the running state but leaves isOver false and the score untouched, so the session can still
// be revived.
void GameControl::PlayWillGameOver() {
    AudioControl::Instance()->StopMusic();
    AudioControl::Instance()->PlaySound_GameOver();
    GameStop();
}

void GameControl::GameWillOver(int duckIndex) {
    PlayWillGameOver();
    UiMgr::Instance()->ShowMenu<GameOverMenu>();
    GameData::Instance()->UpdateMaxScore(score);
    // The menu is looked up after ShowMenu has been called; if there is none, only the score text
    // is skipped.
    if (auto* menu = UiMgr::Instance()->GetMenu<GameOverMenu>()) menu->SetScoreText(score, mergeDuckCount, duckIndex);
}

// GameStop does nothing here if PlayWillGameOver has already stopped the run. The total score
// grows in endless mode only, and clearing the combo's isInit keeps an old combo reward from
// holding up the countdown in Update.
void GameControl::GameOver() {
    GameStop();
    isOver = true;
    if (currentGameMode == Mode::EndlessMode) GameData::Instance()->UpdateTotalScore(score);
    WaveControl::Instance()->GameOver();
    gameCombo->isInit = false;
    BallControl::Instance()->GameOver();
    HandControl::Instance()->GameOver();
    GameUi::Instance()->Hide();
}

// Endless mode has no controller to hand this to, so it closes the session directly.
void GameControl::BackHome() {
    switch (currentGameMode) {
        case Mode::LeisureMode: LeisureControl::Instance()->BackHome(); break;
        case Mode::LevelMode: LevelControl::Instance()->BackHome(); break;
        case Mode::EndlessMode: GameOver(); break;
    }
}

// With maxReviveCount 1, the count 0 allows one revive and the count 1 then refuses. GameRevive
// does not test the limit itself, so ask here first.
bool GameControl::IsCanRevive() const { return reviveCount < Config().maxReviveCount; }

void GameControl::GameRevive() {
    AudioControl::Instance()->PlayMusic_GameBgm();
    reviveCount += 1;
    // Copy: reviving may change the registry's lists.
    std::vector<DuckBall*> ducks = BallControl::Instance()->duckList;
    // -1 gives each duck its full base life again.
    for (DuckBall* duck : ducks) duck->Revive(-1);
    WaveControl* waves = WaveControl::Instance();
    if (waves->isInit) waves->reviveToWaitCreateTime = Config().reviveToWaitCreateDuckTime;
    // GameStart takes effect only because the earlier stop cleared isRun; Update also needs isRun
    // before it counts the slow motion down.
    GameStart();
    ShowTimeScale(Config().TimeScaleSlow, -1);
}

// In endless mode a single duck's death ends the run, while the other modes decide for themselves
// what it means.
void GameControl::DuckDie(DuckBall* duck) {
    switch (currentGameMode) {
        case Mode::EndlessMode: GameWillOver(duck->Index()); break;
        case Mode::LevelMode: LevelControl::Instance()->DuckDie(duck); break;
        case Mode::LeisureMode: LeisureControl::Instance()->DuckDie(duck); break;
    }
}

void GameControl::RingDie(RingBall* ring) {
    // In endless mode a killed ring stays in the pond, stopped.
    if (currentGameMode == Mode::LeisureMode) LeisureControl::Instance()->RingDie(ring);
    else if (currentGameMode == Mode::LevelMode) LevelControl::Instance()->RingDie(ring);
}

void GameControl::GetScore(int v, int duckCount) {
    // Ducks are counted before the score test, so a call with v 0 and duckCount 2 still adds two
    // merged ducks and leaves the score alone.
    if (duckCount > 0) mergeDuckCount += duckCount;
    if (v <= 0) return;
    score += v;
    GameUi::Instance()->UpdateScoreText(score);
    // The receivers get the running total, not the points just added.
    if (currentGameMode == Mode::EndlessMode) OnlineControl::Instance()->UpdateScoreAch(score);
    else if (currentGameMode == Mode::LevelMode) LevelControl::Instance()->GetScore(score);
}

void GameControl::SetTimeScale(float v) {
    timeScale = v;
    BallControl::Instance()->UpdateTimeScale();
    LevelControl* level = LevelControl::Instance();
    // Only a boss level in level mode receives the scale as well; elsewhere the balls alone are
    // told.
    if (currentGameMode == Mode::LevelMode && level->IsBossLevel()) level->SetTimeScale(v);
}

// Starts slow motion at scale v. A time of exactly -1 stands for the configured
// TimeScaleResetTime. With 2 seconds left and a time of 5, resetTime becomes 7, and the newest v
// replaces the scale in use.
void GameControl::ShowTimeScale(float v, float time) {
    AudioControl::Instance()->PlaySound_GetProp();
    isTimeScale = true;
    if (time == -1) time = Config().TimeScaleResetTime;
    // A second trigger while slow motion runs extends it.
    resetTime += time;
    GameUi::Instance()->ShowPropEffect();
    SetTimeScale(v);
}

// Zeroing resetTime matters because ShowTimeScale adds to it; a leftover would lengthen or shorten
// the next slow motion.
void GameControl::ResetTimeScale() {
    resetTime = 0;
    isTimeScale = false;
    GameUi::Instance()->HidePropEffect();
    SetTimeScale(Config().TimeScaleDefault);
}

void GameControl::Update(float dt) {
    if (!isRun || !isTimeScale) return;
    // While a combo reward plays, the countdown is held, so slow motion keeps its remaining time
    // until the reward ends.
    bool rewarding = gameCombo && gameCombo->isInit && gameCombo->isComboRewarding;
    if (rewarding) return;
    float full = Config().TimeScaleResetTime;
    // A configured time of 0 shows an empty bar instead of dividing by zero.
    GameUi::Instance()->UpdatePropEffect(full > 0 ? resetTime / full : 0);
    // dt is taken as passed in, without multiplying by timeScale, so slow motion does not stretch
    // its own countdown here.
    resetTime -= dt;
    if (resetTime <= 0) ResetTimeScale();
}

// The name is taken by value because the coroutine may be suspended at co_await after the caller's
// string has gone. An object without a ParticleAnim is still placed, but nothing is played on it.
Task<void> GameControl::PlayParticle(std::string templateName, Vec2 pos) {
    GameObject* go = co_await ObjectPool::Instance()->Pop(templateName, effectContainer);
    if (!go) {
        Log::Error("effect \"{}\" could not be made", templateName);
        co_return;
    }
    go->SetWorldPosition(pos);
    if (auto* particle = go->GetBehaviour<ParticleAnim>()) particle->Play();
}

Task<void> GameControl::PlayAnimEffect(std::string templateName, Vec2 pos) {
    GameObject* go = co_await ObjectPool::Instance()->Pop(templateName, effectContainer);
    if (!go) {
        Log::Error("effect \"{}\" could not be made", templateName);
        co_return;
    }
    go->SetWorldPosition(pos);
    if (auto* anim = go->GetBehaviour<EffectAnim>()) anim->Play();
}

// Serves both the int and the float overload of CreateUiEffectText. The position goes to
// EffectText::Init instead of being set on the object here.
template <class V>
Task<void> GameControl::ShowEffectText(V value, Vec2 worldPos, std::string templateId) {
    GameObject* go = co_await ObjectPool::Instance()->Pop(templateId, uiEffectContainer);
    if (!go) {
        Log::Error("effect \"{}\" could not be made", templateId);
        co_return;
    }
    if (auto* text = go->GetBehaviour<EffectText>()) text->Init(value, worldPos, false);
}

// The Create calls hand a coroutine to the scheduler and give the caller no result; a failed
// effect shows up only in the log.
void GameControl::CreateSmoke(Vec2 pos) { App::Current().GetScheduler().Spawn(PlayParticle("SmokeParticle", pos)); }
void GameControl::CreateStar(Vec2 pos) { App::Current().GetScheduler().Spawn(PlayParticle("StarParticle", pos)); }
void GameControl::CreateBossHurtSmoke(Vec2 pos) { App::Current().GetScheduler().Spawn(PlayParticle("BossHurtParticle", pos)); }
void GameControl::CreateBombEffect(Vec2 pos) { App::Current().GetScheduler().Spawn(PlayAnimEffect("BombEffect", pos)); }

void GameControl::CreateUiEffectText(int value, Vec2 worldPos, const std::string& templateId) {
    // templateId is a reference here, but ShowEffectText takes a copy, so the caller's string need
    // not outlive this call.
    App::Current().GetScheduler().Spawn(ShowEffectText(value, worldPos, templateId));
}

void GameControl::CreateUiEffectText(float value, Vec2 worldPos, const std::string& templateId) {
    App::Current().GetScheduler().Spawn(ShowEffectText(value, worldPos, templateId));
}

}  // namespace fm
