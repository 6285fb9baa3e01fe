#include "game/bodies/BombBall.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/JsonReader.h"
#include "engine/Log.h"
#include "engine/gfx/Animator.h"
#include "engine/gfx/SpriteRenderer.h"
#include "game/bodies/RingBall.h"
#include "game/control/GameConfigData.h"
#include "game/control/GameControl.h"
#include "game/modes/IGameMode.h"
#include "game/pond/BallControl.h"
#include "game/pond/BallRangeTigger.h"
#include "game/pond/PondConfig.h"
#include "ui/AudioControl.h"

namespace fm {
namespace {

void Show(GameObject* o, bool on) {
    if (o) o->SetActive(on);
}

template <class T>
T* BehaviourOn(GameObject* o) {
    return o ? o->GetBehaviour<T>() : nullptr;
}

}  // namespace

void BombBall::ReadFields(JsonReader& fields) {
    Ball::ReadFields(fields);
    LifeTime = fields.Float("LifeTime", LifeTime);
    if (LifeTime <= 0) fields.Fail("LifeTime", "must be above 0");
    bombDangerLink = fields.String("bombDanger", "");
    bombFlashLink = fields.String("bombFlash", "");
    dangerRangeLink = fields.String("dangerRange", "");
    fuseImgLink = fields.String("fuseImg", "");
    fuseLength = fields.Float("fuseLength", fuseLength);
    safeImgLink = fields.String("safeImg", "");
}

void BombBall::Awake() {
    Ball::Awake();
    bombDanger = BehaviourOn<Animator>(Link(bombDangerLink, "bombDanger"));
    bombFlash = BehaviourOn<Animator>(Link(bombFlashLink, "bombFlash"));
    dangerRange = BehaviourOn<BallRangeTigger>(Link(dangerRangeLink, "dangerRange"));
    fuseImg = Link(fuseImgLink, "fuseImg");
    if (fuseImg) {
        fuseCentre_ = fuseImg->localPosition;
        fuseScale_ = fuseImg->localScale;
    }
    safeImg = Link(safeImgLink, "safeImg");
}

bool BombBall::IsArmed() const { return dangerOn_; }

// ---- looks ----

void BombBall::ShowDanger(bool on) {
    dangerOn_ = on;
    if (!bombDanger) return;
    // Off means hidden and back to white, so a re-armed bomb starts its pulse from a clean sprite.
    if (auto* sprite = bombDanger->gameObject()->GetBehaviour<SpriteRenderer>(); sprite && !on) sprite->color = Color{1, 1, 1, 1};
    bombDanger->gameObject()->SetActive(on);
    if (on) bombDanger->Play("play");
}

void BombBall::ShowRange(bool on) {
    // Showing the circle puts its collider into the world, so bodies already inside arrive as entering.
    if (dangerRange) dangerRange->gameObject()->SetActive(on);
}

void BombBall::ShowFuse() {
    if (!fuseImg || fuseLength <= 0) return;
    // A stub stays when the fuse is nearly spent, so the spark never sits on the bomb's body.
    constexpr float kStub = 0.15f;
    float left = kStub + (1 - kStub) * std::clamp(currentLifeTime / LifeTime, 0.0f, 1.0f);
    float foot = fuseCentre_.y - fuseLength / 2;
    fuseImg->localScale = {fuseScale_.x, fuseScale_.y * left};
    fuseImg->localPosition = {fuseCentre_.x, foot + fuseLength * left / 2};
    if (bombFlash) bombFlash->gameObject()->localPosition = {fuseCentre_.x, foot + fuseLength * left};
}

// ---- a life ----

void BombBall::OnInit() {
    blown_ = false;
    ResetBomb(true);
}

void BombBall::ResetBomb(bool init) {
    isSafe = false;
    safeTime = 0;
    Show(safeImg, false);
    if (bombFlash) bombFlash->gameObject()->SetActive(true);
    ShowRange(false);
    if (dangerRange) dangerRange->StartRun(this);
    ShowDanger(false);
    // The level shop's longer fuses reach every new bomb through the mode.
    if (init) currentLifeTime = LifeTime + GameControl::Instance()->CurrentMode().BombLifeBonus();
    ShowFuse();
    UpdateDangerState(currentLifeTime);
}

void BombBall::UpdateDangerState(float t) {
    if (!IsArmed() && t <= PondConfig().lastLifeTime2) {
        ShowDanger(true);
        ShowRange(true);
    }
}

void BombBall::CheckIsReady(float dt) {
    if (IsInsideWalls()) Ready();
}

void BombBall::OnScreenUpdate(float dt) {
    if (!isSafe) {
        currentLifeTime -= dt * currentTimeScale;
        ShowFuse();
        UpdateDangerState(currentLifeTime);
        if (currentLifeTime <= 0) {
            Bomb();
            return;  // gone (or the game ended under it): nothing more this frame
        }
    }
    if (clickCount == 1) {
        clickTime += dt;
        if (clickTime > PondConfig().doubleClickTime) clickCount = 0;
    }
    if (isSafe) {
        safeTime -= dt;
        if (safeTime <= 0) ResetBomb(false);
    }
}

// ---- taps ----

void BombBall::Click() {
    if (isSafe) return;
    clickCount += 1;
    if (clickCount > 1 && clickTime <= PondConfig().doubleClickTime) {
        DoubleClickBomb();
        clickCount = 0;
    }
    clickTime = 0;
}

void BombBall::DoubleClickBomb() {
    if (bombFlash) bombFlash->gameObject()->SetActive(false);
    ShowRange(false);
    ShowDanger(false);
    isSafe = true;
    safeTime = kSafeTime;
    Show(safeImg, true);
}

bool BombBall::OnCheckIsCanMerge(Ball* held) {
    auto* ring = dynamic_cast<RingBall*>(held);
    if (!ring || held->Type() != BallType::Ring) return false;
    return ring->IsUniversal() || ring->IsMergeBombWithNotSafe() || (ring->Level() == level && isSafe);
}

// ---- the blast ----

void BombBall::Bomb() {
    blown_ = true;
    GameControl* game = GameControl::Instance();
    game->CreateBombEffect(Position());
    AudioControl::Instance()->PlaySound_Bomb();
    std::vector<Ball*> inside;
    if (dangerRange) {
        dangerRange->StopRun();
        inside = dangerRange->balls();
    }
    // Tools tell a game ended by a hazard from a drowning by this line right before "game over".
    Log::Info("bomb blew up: {} ducks inside", inside.size());
    for (Ball* body : inside) {
        body->ToDie();
        // A death that ended the game stopped the pond: the bomb stays until the pond is cleared.
        if (!isRun) return;
    }
    Remove();
}

void BombBall::OnUpdateAnimTimeScale() {
    if (bombDanger) bombDanger->speed = currentTimeScale;
    if (bombFlash) bombFlash->speed = currentTimeScale;
}

void BombBall::Remove() {
    Ball::Remove();
    BallControl::Instance()->Release(this);
}

}  // namespace fm
