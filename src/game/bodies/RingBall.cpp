/*
 * Carries a swim ring through one life: thrown in, landed, lifted, then dropped on a target or
 * absorbed. Most methods are hooks of Ball, and they pass the result of a drop on to GameControl,
 * or to the ring's dress while one is shown. Either ringImg or the dress is the visible picture,
 * so flight scaling and layer changes ask IsShow which one to touch. Two scales are kept apart:
 * scaleSize for the picture in flight, and scaleVector for the whole body while it is absorbed.
 */
#include "game/bodies/RingBall.h"

#include "data/GameData.h"
#include "engine/GameObject.h"
#include "engine/JsonReader.h"
#include "engine/gfx/SpriteRenderer.h"
#include "game/pond/BallControl.h"
#include "game/pond/BirthPointControl.h"
#include "game/bodies/BombBall.h"
#include "game/bodies/DuckBall.h"
#include "game/control/GameConfigData.h"
#include "game/control/GameControl.h"
#include "game/modes/IGameMode.h"
#include "game/pond/PondConfig.h"
#include "game/bodies/RingDress.h"
#include "game/pond/BossPart.h"
#include "ui/AudioControl.h"

namespace fm {
namespace {

void Show(GameObject* o, bool on) {
    if (o) o->SetActive(on);
}

void ScaleTo(GameObject* o, float s) {
    if (o) o->localScale = {s, s};
}

void DrawOn(GameObject* o, const std::string& sortLayer) {
    if (!o) return;
    if (auto* sprite = o->GetBehaviour<SpriteRenderer>()) sprite->SetSortingLayer(sortLayer);
}

}  // namespace

void RingBall::ReadFields(JsonReader& fields) {
    Ball::ReadFields(fields);
    isUniversal = fields.Bool("isUniversal", isUniversal);
    hitBossDamage = fields.Int("hitBossDamage", hitBossDamage);
    waterBgLink = fields.String("waterBg", "");
    shaderLink = fields.String("shader", "");
    ringImgLink = fields.String("ringImg", "");
}

// ReadFields only keeps the links as text; they are turned into objects here. A ring may have no
// dress, so every use of it checks for null.
void RingBall::Awake() {
    Ball::Awake();
    waterBg = Link(waterBgLink, "waterBg");
    shader = Link(shaderLink, "shader");
    ringImg = Link(ringImgLink, "ringImg");
    dress = Object().GetBehaviourInChildren<RingDress>();
}

bool RingBall::IsMergeBombWithNotSafe() const { return dress && dress->IsMergeBombWithNotSafe(); }

bool RingBall::SelectGuideOn() { return GameData::Instance()->isOpenSelectBoot; }

// ---- a new life, flying in, landing ----

void RingBall::OnInit() {
    Ball::OnInit();
    // The dress is chosen before the layer changes, because SetLayer asks IsShow which picture to
    // move.
    if (dress) dress->Init(GameData::Instance()->ringDressId, level);
    // A new ring draws above the pond until it lands.
    UpdateLayerToHandObj();
    scaleSize = 1;
    shaderScaleSize = 1;
    LeaveWater();
    // An absorb ends with scaleVector at 0 and the body still drawn small, so a new life has to
    // put both back to 1.
    ResetAbsorb();
}

// Call this after OnInit, which sets the scale back to 1. The scale must be at least 1, since
// CheckIsReady only shrinks it. A scale of 2 starts the shadow at 1 / 2 = 0.5.
void RingBall::InitScale(float scale, float _scaleSpeed) {
    scaleSpeed = _scaleSpeed;
    scaleSize = scale;
    shaderScaleSize = 1 / scale;
    UpdateScaleSize();
}

void RingBall::UpdateScaleSize() {
    if (dress && dress->IsShow()) dress->UpdateScaleSize(scaleSize);
    else ScaleTo(ringImg, scaleSize);
    ScaleTo(shader, shaderScaleSize);
}

// From scale 2 at speed 1, half a second brings the picture to 1.5 and the shadow to 0.75; after a
// full second both are 1.
void RingBall::CheckIsReady(float dt) {
    if (scaleSize > 1) {
        scaleSize -= dt * scaleSpeed;
        shaderScaleSize += dt * 0.5f;
        // The clamp gives exactly 1, which the landing test below compares with ==. A ring still
        // outside the walls stays at 1 and is tested again on the next call.
        if (scaleSize <= 1) scaleSize = 1;
        if (shaderScaleSize >= 1) shaderScaleSize = 1;
        UpdateScaleSize();
    }
    if (scaleSize == 1 && IsInsideWalls()) Ready();
}

void RingBall::OnToReady() {
    scaleSize = 1;
    shaderScaleSize = 1;
    UpdateScaleSize();
}

void RingBall::OnReady() {
    UpdateLayerToGameObj();
    InWater();
}

// The sound belongs to this step, so it plays on the first landing and again when a lifted ring is
// put back.
void RingBall::InWater() {
    AudioControl::Instance()->PlaySound_RingReady();
    Show(shader, false);
    Show(waterBg, true);
}

void RingBall::LeaveWater() {
    Show(shader, false);
    Show(waterBg, false);
}

// ---- the finger ----

bool RingBall::OnCheckIsCanSelect() {
    if (isMerge || isBeAbsorb) return false;
    // A ring caught in flight lands at once and gets its pond colliders.
    if (!isReady) ToReady();
    return true;
}

// A null or non-ring body fails the cast before held->Type() is read. Two level 2 rings merge only
// while maxLevel is above 2, so a merge cannot start from the top level.
bool RingBall::OnCheckIsCanMerge(Ball* held) {
    auto* other = dynamic_cast<RingBall*>(held);
    if (isBeAbsorb || !other || held->Type() != BallType::Ring) return false;
    return level < PondConfig().maxLevel && level == other->level && !isUniversal && !other->isUniversal;
}

bool RingBall::CheckDressIsCanMergeOtherDuck(Ball* target) {
    auto* duck = dynamic_cast<DuckBall*>(target);
    if (!GameControl::Instance()->CurrentMode().IsHasDressEffect() || !duck || !dress) return false;
    return dress->CheckDressIsCanMergeOtherDuck(duck);
}

void RingBall::OnSelect() {
    LeaveWater();
    if (SelectGuideOn()) BallControl::Instance()->ShowDucksSelect(level);
}

void RingBall::OnUnSelect() {
    InWater();
    if (SelectGuideOn()) BallControl::Instance()->HideDucksSelect(level);
}

// A merge takes down the duck highlight that OnSelect put up, just as putting the ring back does.
void RingBall::OnMerge() {
    if (SelectGuideOn()) BallControl::Instance()->HideDucksSelect(level);
}

void RingBall::SetLayer(const std::string& sortLayer) {
    // A lifted ring looks lifted: a little larger, its shadow dropped below and to the right. Universal
    // rings scale their picture on selection themselves.
    bool lifted = sortLayer == ConfigData::Name(ConfigData::SortLayer::HandObj);
    // Offsets and sizes are set outright, not multiplied, so repeated layer changes do not add up.
    if (shader) {
        shader->localPosition = lifted ? Vec2{0.12f, -0.16f} : Vec2{0, 0};
        ScaleTo(shader, lifted ? 1.15f : 1.0f);
    }
    if (!isUniversal) ScaleTo(ringImg, lifted ? 1.15f : 1.0f);
    DrawOn(shader, sortLayer);
    DrawOn(waterBg, sortLayer);
    if (dress && dress->IsShow()) {
        if (sortLayer == ConfigData::Name(ConfigData::SortLayer::HandObj)) dress->UpdateLayerToHandObj(sortLayer);
        else dress->UpdateLayerToGameObj(sortLayer);
    } else {
        DrawOn(ringImg, sortLayer);
    }
}

void RingBall::OnUpdateLayerToGameObj(const std::string& sortLayer) { SetLayer(sortLayer); }
void RingBall::OnUpdateLayerToHandObj(const std::string& sortLayer) { SetLayer(sortLayer); }

// ---- what a ring does ----

void RingBall::OnDie() {
    StopRun();
    GameControl::Instance()->RingDie(this);
}

// Only a shown dress gets the duck, because it may split a bigger one and run its effect.
void RingBall::OnMergeDuck(DuckBall* duck) {
    if (dress && dress->IsShow()) dress->MergeDuckRing(this, duck);
    else GameControl::Instance()->MergeDuckRing(this, duck);
}

void RingBall::OnMergeBomb(BombBall* bomb) { GameControl::Instance()->MergeBombRing(this, bomb); }

// The damage goes through the virtual OnHitBoss, so a subclass can change it or, like the big
// universal ring, deal it without the RingHitBoss call.
void RingBall::HitBoss(BossPart* boss) {
    GameControl::Instance()->RingHitBoss(this);
    OnHitBoss(boss);
}

void RingBall::OnHitBoss(BossPart* boss) {
    if (boss) boss->Hurt(hitBossDamage, Position());
}

// ---- absorbing ----

void RingBall::BeAbsorb(Vec2 pos, float time) {
    // The time divides here, so it must be above 0.
    beAbsorbSpeed = Vec2::Distance(Position(), pos) / time;
    UpdateDirAngle(static_cast<int32_t>(BirthPointControl::Instance()->GetMoveAngle(Position(), pos)));
    UpdateLayerToHandObj();
    LeaveWater();
    // From here on the ring can be neither lifted nor merged with.
    isBeAbsorb = true;
}

void RingBall::OnScreenUpdate(float dt) {
    if (!isBeAbsorb) return;
    scaleVector.x -= beAbsorbSpeed * dt;
    if (scaleVector.x <= 0) {
        scaleVector.x = 0;
        // The flag is cleared before Remove, and the return keeps the scale of a released ring
        // from being written.
        isBeAbsorb = false;
        Remove();
        return;
    }
    scaleVector.y = scaleVector.x;
    UpdateScale(scaleVector.x);
}

void RingBall::ResetAbsorb() {
    isBeAbsorb = false;
    scaleVector = {1, 1};
    UpdateScale(1);
}

void RingBall::UpdateScale(float value) { Object().localScale = {value, value}; }

void RingBall::Remove() {
    Ball::Remove();
    BallControl::Instance()->Release(this);
}

}  // namespace fm
