#include "game/control/GameControl.h"

#include "data/EnergyControl.h"
#include "data/GameData.h"
#include "data/GameDatabase.h"
#include "data/ObjectPool.h"
#include "engine/App.h"
#include "engine/gfx/SpriteRenderer.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "game/pond/BallControl.h"
#include "game/pond/BirthPointControl.h"
#include "game/bodies/BombBall.h"
#include "game/bodies/MeteoriteBall.h"
#include "game/bodies/DuckBall.h"
#include "game/combo/GameCombo.h"
#include "game/control/GameConfigData.h"
#include "game/pond/HandControl.h"
#include "game/modes/GameModes.h"
#include "game/modes/IGameMode.h"
#include "game/bodies/RingBall.h"
#include "game/pond/WallControl.h"
#include "game/waves/WaveControl.h"
#include "game/bodies/EquipBall.h"
#include "ui/AudioControl.h"
#include "ui/DuckHop.h"
#include "ui/EffectAnim.h"
#include "ui/EffectText.h"
#include "ui/GameOverMenu.h"
#include "ui/GameUi.h"
#include "ui/ParticleAnim.h"
#include "ui/UiMgr.h"

namespace fm {

void GameControl::Awake() {
    // The scene may set the containers; any that it leaves out are made here.
    Scene& scene = gameObject()->GetScene();
    if (!ballContainer) ballContainer = scene.CreateObject("BallContainer", gameObject());
    if (!effectContainer) effectContainer = scene.CreateObject("EffectContainer", gameObject());
    if (!uiEffectContainer) uiEffectContainer = scene.CreateObject("UiEffectContainer", gameObject());
    if (!gameCombo) {
        gameCombo = scene.CreateObject("GameCombo", gameObject())->AddBehaviour<GameCombo>();
        // Our scene's combo window: long enough for a person to chain rescues without a dress bonus.
        gameCombo->comboWaitTime = 2.0f;
    }
    // The controllers that step every frame must exist before the first game, not on first use.
    BallControl::Instance();
    WaveControl::Instance();
    HandControl::Instance();
}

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
    GameUi::Instance()->Show();
    GameUi::Instance()->UpdateScoreText(0);
    ResetTimeScale();
    BallControl::Instance()->Init();
    IGameMode& mode = CurrentMode();
    gameCombo->Init(mode.IsHasComboReward(), -1, -1);
    mode.GameInit();
}

void GameControl::GameStart() {
    if (isRun) return;
    isRun = true;
    BallControl::Instance()->StartRun();
    WaveControl::Instance()->StartRun();
    CurrentMode().StartRun();
}

void GameControl::GameStop() {
    if (!isRun) return;
    isRun = false;
    BallControl::Instance()->StopRun();
    WaveControl::Instance()->StopRun();
    CurrentMode().StopRun();
}

void GameControl::PlayWillGameOver() {
    AudioControl::Instance()->StopMusic();
    AudioControl::Instance()->PlaySound_GameOver();
    GameStop();
}

void GameControl::GameWillOver(int duckIndex) {
    Log::Info("game over: score {}, {} ducks rescued, duck {} drowned", score, mergeDuckCount, duckIndex);
    PlayWillGameOver();
    UiMgr::Instance()->ShowMenu<GameOverMenu>();
    bool newBest = score > GameData::Instance()->maxScore;
    GameData::Instance()->UpdateMaxScore(score);
    if (auto* menu = UiMgr::Instance()->GetMenu<GameOverMenu>()) {
        menu->SetScoreText(score, mergeDuckCount, duckIndex);
        menu->ShowNewBest(newBest);
    }
}

void GameControl::GameOver() {
    GameStop();
    isOver = true;
    CurrentMode().OnGameOver(score);
    WaveControl::Instance()->GameOver();
    gameCombo->isInit = false;
    BallControl::Instance()->GameOver();
    HandControl::Instance()->GameOver();
    GameUi::Instance()->Hide();
}

void GameControl::BackHome() { CurrentMode().BackHome(); }

IGameMode& GameControl::CurrentMode() const { return GameModes::Get(currentGameMode); }

bool GameControl::IsCanRevive() const { return reviveCount < Config().maxReviveCount; }

void GameControl::GameRevive() {
    AudioControl::Instance()->PlayMusic_GameBgm();
    reviveCount += 1;
    // Copy: reviving may change the registry's lists.
    std::vector<DuckBall*> ducks = BallControl::Instance()->duckList;
    for (DuckBall* duck : ducks) duck->Revive(-1);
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
    GameUi::Instance()->UpdateScoreText(score);
    CurrentMode().GetScore(score);
}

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
    GameUi::Instance()->ShowPropEffect();
    SetTimeScale(v);
}

void GameControl::ResetTimeScale() {
    resetTime = 0;
    isTimeScale = false;
    GameUi::Instance()->HidePropEffect();
    SetTimeScale(Config().TimeScaleDefault);
}

void GameControl::Update(float dt) {
    if (!isRun || !isTimeScale) return;
    bool rewarding = gameCombo && gameCombo->isInit && gameCombo->isComboRewarding;
    if (rewarding) return;
    float full = Config().TimeScaleResetTime;
    GameUi::Instance()->UpdatePropEffect(full > 0 ? resetTime / full : 0);
    resetTime -= dt;
    if (resetTime <= 0) ResetTimeScale();
}

// ---- Creation -------------------------------------------------------------------------------------

void GameControl::CreateBall(const std::string& id, Ball::BallType ballType) {
    App::Current().GetScheduler().Spawn(CreateBallAsync(id, ballType));
}

Task<void> GameControl::CreateBallAsync(std::string id, Ball::BallType ballType) {
    Ball* ball = co_await BallControl::Instance()->CreateBall(id, ballType, ballContainer);
    if (!ball) co_return;  // the registry logged why
    ThrowIn(ball);
    if (ballType == Ball::BallType::Bomb) CurrentMode().AppearBomb(static_cast<BombBall*>(ball));
}

void GameControl::ThrowIn(Ball* ball) {
    int angle = 0;
    Vec2 p = BirthPointControl::Instance()->GetPosAndAngle(angle);
    ball->gameObject()->SetWorldPosition(p);
    ball->Init(angle);
    ball->StartRun();
    if (auto* ring = dynamic_cast<RingBall*>(ball)) {
        // A ring flies in at double size; over the top or bottom edge it comes from farther off screen.
        WallControl* walls = WallControl::Instance();
        bool beyondEnds = p.y > walls->TopWallPos().y || p.y < walls->DownWallPos().y;
        ring->InitScale(2, beyondEnds ? 0.8f : 1.0f);
    }
}

void GameControl::CreateSingleRing(const std::string& id, Vec2 initPos, int initAngle, bool isMerge) {
    App::Current().GetScheduler().Spawn(CreatePlacedAsync(id, Ball::BallType::Ring, initPos, initAngle, isMerge));
}

void GameControl::CreateFissionDuck(const std::string& id, Vec2 initPos, int initAngle) {
    App::Current().GetScheduler().Spawn(CreatePlacedAsync(id, Ball::BallType::Duck, initPos, initAngle, true));
}

Task<void> GameControl::CreatePlacedAsync(std::string id, Ball::BallType ballType, Vec2 initPos, int initAngle,
                                          bool keepInside) {
    Ball* ball = co_await BallControl::Instance()->CreateBall(id, ballType, ballContainer);
    if (!ball) co_return;
    WallControl* walls = WallControl::Instance();
    if (keepInside && !walls->IsInWall(initPos, ball->Radius()))
        initPos = walls->GetCloseWallPos(initPos, ball->Radius() * 1.2f);
    ball->gameObject()->SetWorldPosition(initPos);
    ball->Init(initAngle);
    ball->StartRun();
    ball->ToReady();
}

void GameControl::CreateEquip(const std::string& id, int level) {
    App::Current().GetScheduler().Spawn(CreateEquipAsync(id, level));
}

Task<void> GameControl::CreateEquipAsync(std::string id, int level) {
    EquipBall* equip = co_await BallControl::Instance()->CreateEquip(id, ballContainer);
    if (!equip) co_return;
    equip->gameObject()->SetWorldPosition(WallControl::Instance()->GetRandomInWallPoint());
    equip->Init(0);
    equip->InitEquip(id, level);
    equip->StartRun();
}

void GameControl::CreateMeteorite(const std::string& id) {
    if (BallControl::Instance()->DuckCount() == 0) return;
    App::Current().GetScheduler().Spawn(CreateMeteoriteAsync(id));
}

Task<void> GameControl::CreateMeteoriteAsync(std::string id) {
    int n = BallControl::Instance()->DuckCount();
    MeteoriteBall* meteorite = co_await BallControl::Instance()->CreateMeteorite(id, ballContainer);
    if (!meteorite) co_return;
    Vec2 target{0, 0};
    const auto& ducks = BallControl::Instance()->DuckBalls();
    for (int tries = 0; tries < 10 && target.LengthSquared() < 1e-10f; ++tries) {
        size_t index = static_cast<size_t>(Random::Range(0, n));
        // The list may have shrunk while the meteorite loaded; a draw beyond it is a failed try.
        if (index >= ducks.size()) continue;
        if (ducks[index]->IsReady()) target = ducks[index]->Position();
    }
    if (target.LengthSquared() < 1e-10f) target = WallControl::Instance()->GetRandomInWallPoint();
    meteorite->Init(target);
    meteorite->StartRun();
    CurrentMode().AppearMeteorite();
}

// ---- Merges ---------------------------------------------------------------------------------------

void GameControl::MergeRing(Ball* handBall, Ball* otherBall) {
    std::string id = "Ring_" + std::to_string(handBall->Level() + 1);
    Vec2 p = otherBall->Position();
    CreateSmoke(p);
    CreateSingleRing(id, p, otherBall->AngleDir(), true);
    handBall->Merge();
    handBall->Remove();
    otherBall->Remove();
    AudioControl::Instance()->PlaySound_MergeRing();
}

void GameControl::MergeDuckRing(Ball* handBall, Ball* otherBall) {
    bool otherIsDuck = otherBall->Type() == Ball::BallType::Duck;
    auto* duck = static_cast<DuckBall*>(otherIsDuck ? otherBall : handBall);
    Ball* ring = otherIsDuck ? handBall : otherBall;
    float wait = duck->GetAddComboWaitTime();
    Vec2 p = duck->Position();
    MergeSingleDuck(duck, true);
    ring->Merge();
    ring->Remove();
    gameCombo->Combo(p, wait);
}

void GameControl::MergeSingleDuck(DuckBall* duck, bool isManual) {
    AudioControl::Instance()->PlaySound_MergeDuck();
    CreateSmoke(duck->Position());
    CreateStar(duck->Position());  // a rescue is a small celebration: stars, a hop and the points at the duck
    if (auto* look = duck->duckImg ? duck->duckImg->GetBehaviour<SpriteRenderer>() : nullptr)
        App::Current().GetScheduler().Spawn(PlayDuckHop(look->Picture(), look->size, duck->Position()));
    duck->Merge();
    duck->Remove();
    IGameMode& mode = CurrentMode();
    int value = mode.GetDuckScore(duck);
    if (!mode.IsShowScoreText() && value > 0) CreateUiEffectText(value, duck->Position(), "ScoreText");
    mode.MergeDuck(duck);
    if (isManual) mode.ManualLiftingDuck(duck);
    GetScore(value, 1);
}

void GameControl::MergeBombRing(Ball* handBall, Ball* otherBall) {
    bool otherIsBomb = otherBall->Type() == Ball::BallType::Bomb;
    auto* bomb = static_cast<BombBall*>(otherIsBomb ? otherBall : handBall);
    Ball* ring = otherIsBomb ? handBall : otherBall;
    MergeSingleBomb(bomb);
    ring->Merge();
    ring->Remove();
}

void GameControl::MergeSingleBomb(BombBall* bomb) {
    AudioControl::Instance()->PlaySound_MergeDuck();
    IGameMode& mode = CurrentMode();
    mode.BombDie(bomb);
    GetScore(mode.GetBombScore(bomb), 0);
    CreateSmoke(bomb->Position());
    bomb->Merge();
    bomb->Remove();
}

void GameControl::RingHitBoss(RingBall* ringBall) {
    AudioControl::Instance()->PlaySound_MergeDuck();
    CreateSmoke(ringBall->Position());
    ringBall->Merge();
    ringBall->Remove();
}

void GameControl::ClearBall(Ball* ball) {
    CreateSmoke(ball->Position());
    ball->Remove();
    AudioControl::Instance()->PlaySound_MergeDuck();
}

bool GameControl::BreakRing(RingBall* ring) {
    if (ring->Level() == 1) return false;
    std::string id = "Ring_" + std::to_string(ring->Level() - 1);
    Vec2 p = ring->Position();
    int a = ring->AngleDir();
    CreateSingleRing(id, p, a, false);
    CreateSingleRing(id, p, -a, false);
    ring->Remove();
    App::Current().GetScheduler().Spawn(PlayParticle("CrackParticle", p));  // the ring cracks in two
    return true;
}

void GameControl::RingFissionDuck(DuckBall* ball, int level, int value, bool toClearTentacle) {
    GetScore(value, 1);
    if (CurrentMode().IsShowScoreText()) CreateUiEffectText(value, ball->Position(), "ScoreText");
    if (toClearTentacle && ball->IsHasTentacle()) ball->ToHideTentacle();
    FissionDuck(ball, false, level);
}

void GameControl::FissionDuck(DuckBall* ball, bool isCreateL1Duck, int level) {
    if (ball->IsHasTentacle()) {
        ball->ToHideTentacle();  // the tentacle takes the split
        return;
    }
    if (level == -1) level = ball->Level();
    Vec2 p = ball->Position();
    int a = ball->AngleDir();
    std::string id = "Duck_" + std::to_string(level) + "-1";
    ball->Remove();
    AudioControl::Instance()->PlaySound_MergeDuck();
    CreateSmoke(p);
    if (isCreateL1Duck) {
        CreateFissionDuck("Duck_1-1", p + Vec2{1, 0}, a);
        p = p - Vec2{1, 0};
    }
    CreateFissionDuck(id, p, a);
}

// ---- Effects --------------------------------------------------------------------------------------

Task<void> GameControl::PlayDuckHop(std::string picture, Vec2 size, Vec2 pos) {
    GameObject* go = co_await ObjectPool::Instance()->Pop("DuckHop", effectContainer);
    DuckHop* hop = go ? go->GetBehaviour<DuckHop>() : nullptr;
    if (!hop) {
        Log::Error("effect \"DuckHop\" could not be made");
        if (go) ObjectPool::Instance()->push(go);
        co_return;
    }
    hop->Play(picture, size, pos);
}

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

template <class V>
Task<void> GameControl::ShowEffectText(V value, Vec2 worldPos, std::string templateId) {
    GameObject* go = co_await ObjectPool::Instance()->Pop(templateId, uiEffectContainer);
    if (!go) {
        Log::Error("effect \"{}\" could not be made", templateId);
        co_return;
    }
    if (auto* text = go->GetBehaviour<EffectText>()) text->Init(value, worldPos, false);
}

void GameControl::CreateSmoke(Vec2 pos) { App::Current().GetScheduler().Spawn(PlayParticle("SmokeParticle", pos)); }
void GameControl::CreateStar(Vec2 pos) { App::Current().GetScheduler().Spawn(PlayParticle("StarParticle", pos)); }
void GameControl::CreateBossHurtSmoke(Vec2 pos) { App::Current().GetScheduler().Spawn(PlayParticle("BossHurtParticle", pos)); }
void GameControl::CreateBombEffect(Vec2 pos) { App::Current().GetScheduler().Spawn(PlayAnimEffect("BombEffect", pos)); }

void GameControl::CreateUiEffectText(int value, Vec2 worldPos, const std::string& templateId) {
    App::Current().GetScheduler().Spawn(ShowEffectText(value, worldPos, templateId));
}

void GameControl::CreateUiEffectText(float value, Vec2 worldPos, const std::string& templateId) {
    App::Current().GetScheduler().Spawn(ShowEffectText(value, worldPos, templateId));
}

}  // namespace fm
