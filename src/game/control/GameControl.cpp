#include "game/control/GameControl.h"

#include "engine/Scheduler.h"

#include "data/EnergyControl.h"
#include "data/GameData.h"
#include "data/GameDatabase.h"
#include "engine/App.h"
#include "engine/Log.h"
#include "game/pond/BallControl.h"
#include "game/bodies/DuckBall.h"
#include "game/combo/GameCombo.h"
#include "game/control/BodyFactory.h"
#include "game/control/EffectSpawner.h"
#include "game/control/GameConfigData.h"
#include "game/control/GameLinks.h"
#include "game/control/MergeRules.h"
#include "game/pond/BodyKinds.h"
#include "game/pond/HandControl.h"
#include "game/modes/GameModes.h"
#include "game/modes/IGameMode.h"
#include "game/pond/WallControl.h"
#include "game/waves/WaveControl.h"
#include "ui/AudioControl.h"

namespace fm {

void GameControl::Awake() {
    // The scene may set the containers; any that it leaves out are made here.
    Scene& scene = gameObject()->GetScene();
    if (!ballContainer) ballContainer.Reset(scene.CreateObject("BallContainer", gameObject()));
    if (!effectContainer) effectContainer.Reset(scene.CreateObject("EffectContainer", gameObject()));
    if (!uiEffectContainer) uiEffectContainer.Reset(scene.CreateObject("UiEffectContainer", gameObject()));
    // The two settings below apply only to a combo made here; one that was already assigned keeps
    // its own.
    if (!gameCombo) {
        gameCombo = scene.CreateObject("GameCombo", gameObject())->AddBehaviour<GameCombo>();
        // Our scene's combo window: long enough for a person to chain rescues without a dress bonus.
        gameCombo->comboWaitTime = 2.0f;
        // A reward duck is a point: 45 of them are about a minute of rescues, a treat that does not
        // outweigh the play around it (120 made the score jump by more than two minutes' worth).
        gameCombo->rewardDuckCount = 45;
    }
    // The controllers that step every frame must exist before the first game, not on first use.
    BallControl::Instance();
    WaveControl::Instance();
    HandControl::Instance();
}

// Without a loaded record this gives a default-built one, so callers never need a null test. Its
// zeros have effects of their own: maxReviveCount 0 allows no revive, and TimeScaleResetTime 0 is
// why Update guards its division. The fallback is static, so the returned reference stays valid
// after the call.
const GameConfigData& GameControl::Config() {
    static const GameConfigData empty;
    const GameConfigData* config = GameDatabase::Instance()->GetData<GameConfigData>();
    return config ? *config : empty;
}

void GameControl::Init() {
    EnergyControl::Instance()->Init();
    WallControl::Instance()->Init();
}

void GameControl::GameInit() {
    AudioControl::Instance()->PlayMusic_GameBgm();
    isOver = false;
    score = 0;
    mergeDuckCount = 0;
    reviveCount = 0;
    GameLinks& links = GameLinks::Get();
    CallLink(links.showHud);
    CallLink(links.updateScoreText, 0);
    ResetTimeScale();
    BallControl::Instance()->Init();
    IGameMode& mode = CurrentMode();
    gameCombo->Init(mode.IsHasComboReward(), -1, -1);
    mode.GameInit();
}

// The guard makes a repeated call harmless, so the controllers get StartRun once per run. The flag
// is set first, so code reached from the StartRun calls already sees IsRun() as true.
void GameControl::GameStart() {
    if (isRun) return;
    isRun = true;
    BallControl::Instance()->StartRun();
    WaveControl::Instance()->StartRun();
    CurrentMode().StartRun();
}

// The mirror of GameStart. Thanks to the guard, GameOver can call it even when PlayWillGameOver
// has already halted the game, and no controller is stopped twice.
void GameControl::GameStop() {
    if (!isRun) return;
    isRun = false;
    BallControl::Instance()->StopRun();
    WaveControl::Instance()->StopRun();
    CurrentMode().StopRun();
}

// Halts the pond but does not set isOver, so GameRevive can still resume the same game.
void GameControl::PlayWillGameOver() {
    AudioControl::Instance()->StopMusic();
    AudioControl::Instance()->PlaySound_GameOver();
    GameStop();
}

void GameControl::DrownThenOver(int duckIndex) {
    if (!isRun) return;  // the game is ending already: one drowning ends it
    Log::Info("game over: score {}, {} ducks rescued, duck {} drowned", score, mergeDuckCount, duckIndex);
    // The pond holds still with the drowned duck in sight for a beat before the card covers it; the
    // best is kept at once, so leaving in the beat loses nothing.
    AudioControl::Instance()->StopMusic();
    GameStop();
    StartTask(OverAfterTheBeat(duckIndex, KeepBest()));
}

Task<void> GameControl::OverAfterTheBeat(int duckIndex, bool newBest) {
    co_await WaitSeconds{kDrownBeat};
    // Left meanwhile (home), or playing again: the card is not wanted any more.
    if (isOver || isRun) co_return;
    AudioControl::Instance()->PlaySound_GameOver();
    CallLink(GameLinks::Get().showGameOver, score, mergeDuckCount, duckIndex, newBest);
}

bool GameControl::KeepBest() {
    bool newBest = score > GameData::Instance()->maxScore;
    GameData::Instance()->UpdateMaxScore(score);
    return newBest;
}

void GameControl::GameWillOver(int duckIndex) {
    Log::Info("game over: score {}, {} ducks rescued, duck {} drowned", score, mergeDuckCount, duckIndex);
    PlayWillGameOver();
    bool newBest = KeepBest();
    CallLink(GameLinks::Get().showGameOver, score, mergeDuckCount, duckIndex, newBest);
}

void GameControl::GameOver() {
    GameStop();
    isOver = true;
    CurrentMode().OnGameOver(score);
    WaveControl::Instance()->GameOver();
    gameCombo->isInit = false;
    BallControl::Instance()->GameOver();
    HandControl::Instance()->GameOver();
    CallLink(GameLinks::Get().hideHud);
}

void GameControl::BackHome() { CurrentMode().BackHome(); }

IGameMode& GameControl::CurrentMode() const {
    if (!mode_ || modeAskedFor_ != currentGameMode || modeRevision_ != GameModes::Revision()) {
        mode_ = &GameModes::Get(currentGameMode);
        modeAskedFor_ = currentGameMode;
        modeRevision_ = GameModes::Revision();
    }
    return *mode_;
}

// With maxReviveCount 2, counts 0 and 1 allow a revive and 2 refuses it.
bool GameControl::IsCanRevive() const { return reviveCount < Config().maxReviveCount; }

void GameControl::GameRevive() {
    AudioControl::Instance()->PlayMusic_GameBgm();
    reviveCount += 1;
    HandControl::Instance()->LetGo();
    // Copy: reviving may change the registry's lists.
    std::vector<DuckBall*> ducks = BallControl::Instance()->DuckBalls();
    for (DuckBall* duck : ducks) duck->Revive(-1);
    // A blast that drowned a duck and ended the game is over: its bomb or meteorite, left in the pond
    // with the rest of its circle's list, would otherwise go off again at once on the same duck.
    BallControl::Instance()->ClearBlownHazards();
    WaveControl* waves = WaveControl::Instance();
    if (waves->isInit) waves->reviveToWaitCreateTime = Config().reviveToWaitCreateDuckTime;
    GameStart();
    ShowTimeScale(Config().TimeScaleSlow, -1);
}

void GameControl::DuckDie(DuckBall* duck) { CurrentMode().DuckDie(duck); }

void GameControl::RingDie(RingBall* ring) { CurrentMode().RingDie(ring); }

void GameControl::GetScore(int v, int duckCount) {
    if (duckCount > 0) mergeDuckCount += duckCount;
    if (v <= 0) return;
    score += v;
    CallLink(GameLinks::Get().updateScoreText, score);
    CurrentMode().GetScore(score);
}

// UpdateTimeScale is given no value, so the field has to be stored before the call.
void GameControl::SetTimeScale(float v) {
    timeScale = v;
    BallControl::Instance()->UpdateTimeScale();
    CurrentMode().SetTimeScale(v);
}

void GameControl::ShowTimeScale(float v, float time) {
    AudioControl::Instance()->PlaySound_GetProp();
    isTimeScale = true;
    if (time == -1) time = Config().TimeScaleResetTime;
    // A second trigger while slow motion runs extends it.
    resetTime += time;
    CallLink(GameLinks::Get().showPropEffect);
    SetTimeScale(v);
}

void GameControl::ResetTimeScale() {
    resetTime = 0;
    isTimeScale = false;
    CallLink(GameLinks::Get().hidePropEffect);
    SetTimeScale(Config().TimeScaleDefault);
}

void GameControl::Update(float dt) {
    if (!isRun || !isTimeScale) return;
    bool rewarding = gameCombo && gameCombo->isInit && gameCombo->isComboRewarding;
    if (rewarding) return;
    float full = Config().TimeScaleResetTime;
    CallLink(GameLinks::Get().updatePropEffect, full > 0 ? resetTime / full : 0);
    resetTime -= dt;
    if (resetTime <= 0) ResetTimeScale();
}

// ---- Creation, merges and effects: the operations are the controller's, the work is done by the
// body factory, the merge rules and the effect spawner. Tasks belong to the controller.

void GameControl::CreateBall(const std::string& id, Ball::BallType ballType) {
    BodyKinds::Slot kind = BodyKinds::OfType(ballType);
    if (kind == BodyKinds::kNone) {
        Log::Error("template \"{}\": no kind of body is registered for kind {}; nothing made", id, static_cast<int>(ballType));
        return;
    }
    StartTask(BodyKinds::At(kind).Enter(id));
}

void GameControl::CreateFromTemplate(const std::string& id) {
    // The vocabulary of the wave records: an id no kind claims is a duck's template.
    BodyKinds::Slot kind = BodyKinds::MadeFrom(id);
    if (kind == BodyKinds::kNone) kind = BodyKinds::OfType(Ball::BallType::Duck);
    if (kind == BodyKinds::kNone) {
        Log::Error("template \"{}\": no kind of body makes it; nothing made", id);
        return;
    }
    StartTask(BodyKinds::At(kind).Enter(id));
}

// Runs at once on a body that already exists, whereas CreateBall starts a task to get one.
void GameControl::ThrowIn(Ball* ball) { BodyFactory::ThrowIn(ball); }

void GameControl::CreateSingleRing(const std::string& id, Vec2 initPos, int initAngle, bool isMerge) {
    StartTask(BodyFactory::Placed(id, Ball::BallType::Ring, initPos, initAngle, isMerge));
}

// The final true is the argument that CreateSingleRing fills with isMerge.
void GameControl::CreateFissionDuck(const std::string& id, Vec2 initPos, int initAngle) {
    StartTask(BodyFactory::Placed(id, Ball::BallType::Duck, initPos, initAngle, true));
}

void GameControl::CreateEquip(const std::string& id, int level) { StartTask(BodyFactory::Equip(id, level)); }

// These forwards do their work inside the call and start no task for the merge itself, so the
// balls passed in may have been removed when they return.
void GameControl::MergeRing(Ball* handBall, Ball* otherBall) { MergeRules::MergeRing(handBall, otherBall); }
void GameControl::MergeDuckRing(Ball* handBall, Ball* otherBall) { MergeRules::MergeDuckRing(handBall, otherBall); }
void GameControl::MergeSingleDuck(DuckBall* duck, bool isManual) { MergeRules::MergeSingleDuck(duck, isManual); }
void GameControl::MergeBombRing(Ball* handBall, Ball* otherBall) { MergeRules::MergeBombRing(handBall, otherBall); }
void GameControl::MergeSingleBomb(BombBall* bomb) { MergeRules::MergeSingleBomb(bomb); }
void GameControl::RingHitBoss(RingBall* ringBall) { MergeRules::RingHitBoss(ringBall); }
void GameControl::ClearBall(Ball* ball) { MergeRules::ClearBall(ball); }
bool GameControl::BreakRing(RingBall* ring) { return MergeRules::BreakRing(ring); }
void GameControl::RingFissionDuck(DuckBall* ball, int level, int score, bool toClearTentacle) {
    MergeRules::RingFissionDuck(ball, level, score, toClearTentacle);
}
void GameControl::FissionDuck(DuckBall* ball, bool isCreateL1Duck, int level) {
    MergeRules::FissionDuck(ball, isCreateL1Duck, level);
}

void GameControl::CreateSmoke(Vec2 pos) { StartTask(EffectSpawner::Particle("SmokeParticle", pos, effectContainer.Get())); }
void GameControl::CreateStar(Vec2 pos) { StartTask(EffectSpawner::Particle("StarParticle", pos, effectContainer.Get())); }
void GameControl::CreateCrack(Vec2 pos) { StartTask(EffectSpawner::Particle("CrackParticle", pos, effectContainer.Get())); }
void GameControl::CreateDuckHop(const std::string& picture, Vec2 size, Vec2 pos) {
    StartTask(EffectSpawner::DuckHop(picture, size, pos, effectContainer.Get()));
}
void GameControl::CreateBossHurtSmoke(Vec2 pos) {
    StartTask(EffectSpawner::Particle("BossHurtParticle", pos, effectContainer.Get()));
}
void GameControl::CreateBombEffect(Vec2 pos) { StartTask(EffectSpawner::AnimEffect("BombEffect", pos, effectContainer.Get())); }

// The int and float overloads each pass their own type on, so the Text template is instantiated
// for that type. Both use the UI layer, not the effect container of the pond.
void GameControl::CreateUiEffectText(int value, Vec2 worldPos, const std::string& templateId) {
    StartTask(EffectSpawner::Text(value, worldPos, templateId, uiEffectContainer.Get()));
}

void GameControl::CreateUiEffectText(float value, Vec2 worldPos, const std::string& templateId) {
    StartTask(EffectSpawner::Text(value, worldPos, templateId, uiEffectContainer.Get()));
}

}  // namespace fm
