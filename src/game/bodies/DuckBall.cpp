/*
 * Runs a duck's life from OnInit to its drowning or rescue. Each change of currentLifeTime is
 * followed by UpdateDangerState, which picks a stage from 0 to 3; ToDangerLevel then switches the
 * pictures and SetDangerLevel moves the duck between the shared totals in BallControl. A tentacle
 * multiplies the loss of life and refuses ordinary rings until two quick taps take it off. A life
 * of -1 stands for one that does not run down.
 */
#include "game/bodies/DuckBall.h"

#include "data/GameData.h"
#include "engine/GameObject.h"
#include "engine/JsonReader.h"
#include "engine/Random.h"
#include "engine/gfx/AnimationSet.h"
#include "engine/gfx/SpriteRenderer.h"
#include "game/pond/BallControl.h"
#include "game/bodies/DuckDress.h"
#include "game/control/GameConfigData.h"
#include "game/control/GameControl.h"
#include "game/modes/IGameMode.h"
#include "game/pond/PondConfig.h"
#include "game/bodies/RingBall.h"
#include "engine/gfx/SwapAnimator.h"

namespace fm {
namespace {

bool Shown(const GameObject* o) { return o && o->ActiveSelf(); }
void Show(GameObject* o, bool on) {
    if (o) o->SetActive(on);
}

}  // namespace

void DuckBall::ReadFields(JsonReader& fields) {
    Ball::ReadFields(fields);
    LifeTime = fields.Float("LifeTime", LifeTime);
    tentacleScaleTime = fields.Float("tentacleScaleTime", tentacleScaleTime);
    duckImgLink = fields.String("duckImg", "");
    duckDangerImgLink = fields.String("duckDangerImg", "");
    danger0Link = fields.String("danger0", "");
    danger1Link = fields.String("danger1", "");
    danger2Link = fields.String("danger2", "");
    tentacleLink = fields.String("tentacle", "");
}

void DuckBall::Awake() {
    Ball::Awake();
    duckImg = Link(duckImgLink, "duckImg");
    duckDangerImg = Link(duckDangerImgLink, "duckDangerImg");
    danger0 = Link(danger0Link, "danger0");
    danger1 = Link(danger1Link, "danger1");
    danger2 = Link(danger2Link, "danger2");
    tentacle = Link(tentacleLink, "tentacle");
    dress = Object().GetBehaviourInChildren<DuckDress>();
}

std::string DuckBall::DuckAnimKey(int look) {
    return "Assets/Art/Anims/Ducks/Duck" + std::to_string(look) + "/DuckAnim_" + std::to_string(look);
}

std::string DuckBall::DuckDangerAnimKey(int look) {
    return "Assets/Art/Anims/Ducks/Duck" + std::to_string(look) + "/DuckDangerAnim_" + std::to_string(look);
}

// ---- a new life ----

void DuckBall::OnInit() {
    // Without a dress the mode still gets asked for its bonus, with a surplus of 0.
    int surplus = 0;
    if (dress) {
        dress->Init(GameData::Instance()->duckDressId, level);
        surplus = dress->DuckSurplusLife();
    }
    SetAnim();
    UpdateLayerToGameObj();
    // Clears a tentacle and half-finished taps left from an earlier life, without telling the
    // mode.
    HideTentacle();
    // -1 is no stage at all, so the first change of level has no old stage to take the duck out
    // of.
    dangerLevel = -1;
    float life = LifeTime;
    life += GameControl::Instance()->CurrentMode().DuckLifeBonus(surplus);
    currentLifeTime = life;
    // The first evaluation moves the duck from -1 to level 0 and counts it in the registry.
    UpdateDangerState(currentLifeTime);
}

void DuckBall::SetAnim() {
    // The animators are looked up once and kept, while the look is drawn anew for each life.
    if (!duckAnim && duckImg) duckAnim = duckImg->GetBehaviour<SwapAnimator>();
    if (!duckDangerAnim && duckDangerImg) duckDangerAnim = duckDangerImg->GetBehaviour<SwapAnimator>();
    index = Random::Range(1, kLookCount + 1);
    // A missing animation is logged by the loader; the duck then keeps its previous pictures.
    if (duckAnim) duckAnim->SetAnimation(AnimationSet::Load(DuckAnimKey(index)));
    if (duckDangerAnim) duckDangerAnim->SetAnimation(AnimationSet::Load(DuckDangerAnimKey(index)));
    // Gives the animators the duck's present speed as soon as the new look is set.
    OnUpdateAnimTimeScale();
}

// The duck gets ready at the first check that finds it inside the walls, however long that takes.
void DuckBall::CheckIsReady(float dt) {
    if (IsInsideWalls()) Ready();
}

// ---- life and danger ----

void DuckBall::OnScreenUpdate(float dt) {
    if (currentLifeTime != -1 && BallControl::Instance()->CheckUpdateLifeTime(dangerLevel)) {
        // The two factors multiply: at normal speed with a tentacle factor of 2, a frame of 0.02 s
        // costs 0.04 s of life.
        currentLifeTime -= dt * currentTimeScale * currentTentacleScaleTime;
        UpdateDangerState(currentLifeTime);
        if (currentLifeTime <= 0) OnDie();
    }
    // A lone first tap is forgotten once doubleClickTime has passed, so the next tap counts as a
    // first one again.
    if (clickCount == 1) {
        clickTime += dt;
        if (clickTime > PondConfig().doubleClickTime) clickCount = 0;
    }
}

void DuckBall::SetLifeTime(float v) {
    currentLifeTime = v;
    UpdateDangerState(currentLifeTime);
}

// The change may go either way: added life can take the duck back to a milder stage, and a
// negative v can push it into a worse one.
void DuckBall::UpdateLifeTime(float v) {
    currentLifeTime += v;
    UpdateDangerState(currentLifeTime);
}

void DuckBall::Revive(float reviveTime) {
    // -1 asks for the template's full LifeTime, without the mode's bonus that OnInit adds.
    currentLifeTime = reviveTime == -1 ? LifeTime : reviveTime;
    UpdateDangerState(currentLifeTime);
}

// The limits are tested from the longest life down, so they must fall from lastLifeTime0 to
// lastLifeTime2. A life exactly at a limit belongs to the worse stage: with limits of 10, 6 and 3,
// a life of 10 is stage 1 and a life of 3 is stage 3.
void DuckBall::UpdateDangerState(float t) {
    const GameConfigData& config = PondConfig();
    // The shown marks are the record of the current stage, so a stage is entered once.
    if (t == -1) ToDangerLevel(0);
    else if (t > config.lastLifeTime0) {
        if (dangerLevel != 0) ToDangerLevel(0);
    } else if (t > config.lastLifeTime1) {
        if (!Shown(danger0)) ToDangerLevel(1);
    } else if (t > config.lastLifeTime2) {
        if (!Shown(danger1)) ToDangerLevel(2);
    } else if (!Shown(danger2)) {
        ToDangerLevel(3);
    }
}

// Marks are offset by one from the levels: level 1 shows danger0 and level 3 shows danger2, which
// takes the place of the normal picture. At most one mark is on, and UpdateDangerState relies on
// that to know the present stage.
void DuckBall::ToDangerLevel(int32_t v) {
    Show(duckImg, v != 3);
    Show(danger0, v == 1);
    Show(danger1, v == 2);
    Show(danger2, v == 3);
    SetDangerLevel(v);
    // The drowning look has no room for a tentacle; level mode is not told of this one.
    if (v == 3 && isHasTentacle) HideTentacle();
}

void DuckBall::SetDangerLevel(int32_t v) {
    // Must run before dangerLevel is overwritten, since it needs the old level to move the duck
    // from one total to the other.
    BallControl::Instance()->UpdateDangerLevelCount(dangerLevel, v);
    dangerLevel = v;
    if (dress) {
        if (v == 3) dress->HideDress();
        else dress->ShowDress();
    }
}

void DuckBall::OnDie() {
    // The duck stops running before the controller decides what its drowning means.
    StopRun();
    GameControl::Instance()->DuckDie(this);
}

// ---- tentacle and taps ----

void DuckBall::InitTentacle(bool) { ShowTentacle(); }

void DuckBall::ShowTentacle() {
    isHasTentacle = true;
    Show(tentacle, true);
    currentTentacleScaleTime = tentacleScaleTime;
    GameControl::Instance()->CurrentMode().OnPondEvent({"AppearTentacle"});
}

void DuckBall::HideTentacle() {
    // Dropping the count here means a third quick tap does not finish another double tap.
    clickCount = 0;
    isHasTentacle = false;
    Show(tentacle, false);
    currentTentacleScaleTime = 1;
}

// The player's way of removing a tentacle: unlike a plain HideTentacle, the mode hears of it.
void DuckBall::ToHideTentacle() {
    HideTentacle();
    GameControl::Instance()->CurrentMode().OnPondEvent({"TentacleDie", {0, 0}, this});
}

// clickTime holds the time since the previous tap and restarts at each one. With a limit of 0.3 s,
// a second tap after 0.2 s removes the tentacle.
void DuckBall::Click() {
    if (!isHasTentacle) return;
    clickCount += 1;
    if (clickCount > 1 && clickTime <= PondConfig().doubleClickTime) ToHideTentacle();
    clickTime = 0;
}

float DuckBall::GetAddComboWaitTime() const { return dress ? dress->AddComboWaitTime() : 0; }

// ---- merging and drawing ----

bool DuckBall::OnCheckIsCanMerge(Ball* held) {
    // The cast also yields null for a null held ball, so an empty hand is refused here.
    auto* ring = dynamic_cast<RingBall*>(held);
    if (!ring || held->Type() != BallType::Ring) return false;
    // A universal ring ignores both level and tentacle. A level 3 ring needs a level 3 duck that
    // has no tentacle.
    return ring->IsUniversal() || (!isHasTentacle && ring->level == level);
}

void DuckBall::OnMerge() {
    if (dress) dress->Merge();
}

void DuckBall::SetPictureLayer(const std::string& sortLayer) {
    // The dress comes first so that it follows the layer even when the duck has no duckImg.
    if (dress) dress->UpdateLayer(sortLayer);
    if (!duckImg) return;
    if (auto* sprite = duckImg->GetBehaviour<SpriteRenderer>()) sprite->SetSortingLayer(sortLayer);
}

void DuckBall::OnUpdateLayerToGameObj(const std::string& sortLayer) { SetPictureLayer(sortLayer); }
void DuckBall::OnUpdateLayerToHandObj(const std::string& sortLayer) { SetPictureLayer(sortLayer); }

void DuckBall::OnUpdateAnimTimeScale() {
    if (duckAnim) duckAnim->speed = currentTimeScale;
    if (duckDangerAnim) duckDangerAnim->speed = currentTimeScale;
}

void DuckBall::Remove() {
    Ball::Remove();
    BallControl::Instance()->Release(this);
}

}  // namespace fm
