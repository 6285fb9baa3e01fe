/*
 * Slows the bodies in reach for as long as the frost lasts. OnUseSkill starts the effect and slows
 * what the circles already list; later arrivals and departures come through the add and remove
 * hooks. effectTime is the shared switch: the hooks act only while it is above zero, and
 * OnScreenUpdate counts it down, moves the pieces and finally ends the use.
 */
#include "game/bodies/FreezeEquip.h"

#include "engine/GameObject.h"
#include "engine/JsonReader.h"
#include "game/pond/BallRangeTigger.h"
#include "game/control/GameConfigData.h"
#include "game/pond/PondConfig.h"
#include "game/pond/BossRangeTigger.h"
#include "game/pond/BossPart.h"

namespace fm {

void FreezeEquip::ReadFields(JsonReader& fields) {
    EquipBall::ReadFields(fields);
    effectObjLink_ = fields.String("effectObj", "");
    effectBgLink_ = fields.String("effectBg", "");
}

void FreezeEquip::Awake() {
    EquipBall::Awake();
    effectObj = Link(effectObjLink_, "effectObj");
    effectBg = Link(effectBgLink_, "effectBg");
    // Emptied so that a repeated Awake does not list the pieces twice.
    particles.clear();
    if (effectObj)
        for (GameObject* piece : effectObj->Children()) particles.push_back(piece);
}

void FreezeEquip::OnInitEquip(const EquipConfig& config) {
    freezeTime = config.otherNumValue;
    freezeTimeScale = PondConfig().TimeScaleSlow;
    effectTime = 0;
    InitEffect(config.range);
}

void FreezeEquip::InitEffect(float range) {
    if (effectBg) effectBg->localScale = {range, range};
    // The pieces start in a row along the top of the reach and fall through it in range / 3 seconds.
    size_t n = particles.size();
    // ShowEffect and OnScreenUpdate index pieceLife_ by piece, so this sizing must come before the
    // first use.
    pieceLife_.assign(n, 0);
    // With a range of 3 and three pieces, x is -1.5, -0.5 and 0.5, and y is 1.5.
    for (size_t i = 0; i < n; ++i)
        particles[i]->localPosition = {-range / 2 + static_cast<float>(i) * range / static_cast<float>(n), range / 2};
    HideEffect();
}

void FreezeEquip::ShowEffect() {
    effectTime = freezeTime;
    if (effectObj) effectObj->SetActive(true);
    if (effectBg) effectBg->SetActive(true);
    for (size_t i = 0; i < particles.size(); ++i) {
        particles[i]->SetActive(true);
        pieceLife_[i] = shootRange / 3;
    }
}

void FreezeEquip::HideEffect() {
    effectTime = 0;
    if (effectObj) effectObj->SetActive(false);
    if (effectBg) effectBg->SetActive(false);
}

void FreezeEquip::OnUseSkill() {
    StartRotate();
    // Must precede the loops below, since OnAddBall and OnAddBossObj do nothing while effectTime
    // is zero.
    ShowEffect();
    // The circles collected for a tenth of a second before the use: what is inside already freezes now.
    for (Ball* b : GetTargets()) OnAddBall(b);
    if (bossTigger)
        for (BossPart* part : bossTigger->balls()) OnAddBossObj(part);
}

void FreezeEquip::OnScreenUpdate(float dt) {
    // The base may start a use in this very call; the frost then already loses this frame's dt
    // below.
    EquipBall::OnScreenUpdate(dt);
    if (effectTime <= 0) return;
    // The pieces drift down through the reach and start again at the top.
    for (size_t i = 0; i < particles.size(); ++i) {
        pieceLife_[i] -= dt;
        Vec2& p = particles[i]->localPosition;
        p.y -= dt * 3;
        // At 3 units a second a life of range / 3 covers exactly the reach, from range / 2 down to
        // -range / 2.
        if (pieceLife_[i] <= 0) {
            pieceLife_[i] = shootRange / 3;
            p.y = shootRange / 2;
        }
    }
    effectTime -= dt;
    if (effectTime <= 0) {
        // effectTime is zero before UseSkillEnd stops the circles, so a removal reported from
        // there changes no time scale.
        HideEffect();
        UseSkillEnd();
    }
}

void FreezeEquip::OnAddBall(Ball* ball) {
    if (effectTime > 0 && ball) ball->UpdateTimeScale(freezeTimeScale, freezeTime);
}

void FreezeEquip::OnRemoveBall(Ball* ball) {
    // A duration of 0 ends the slow-down early for a body that leaves.
    if (effectTime > 0 && ball) ball->UpdateTimeScale(freezeTimeScale, 0);
}

void FreezeEquip::OnAddBossObj(BossPart* part) {
    if (effectTime > 0 && part) part->UpdateTimeScale(freezeTimeScale, freezeTime);
}

void FreezeEquip::OnRemoveBossObj(BossPart* part) {
    if (effectTime > 0 && part) part->UpdateTimeScale(freezeTimeScale, 0);
}

void FreezeEquip::Remove() {
    HideEffect();
    EquipBall::Remove();
}

}  // namespace fm
