/*
 * Ties the body's picture and both colliders to the cycle of EnemyBossObjBase. The base asks the
 * boss whether the body may rise; OnShow and OnHide only start the motion, and its callbacks
 * switch picture and colliders together, so a sinking body stays visible and can be hit until it
 * is down.
 */
#include "level/EnemyBossBody.h"

#include "engine/GameObject.h"
#include "engine/JsonReader.h"
#include "engine/physics/CircleCollider2D.h"
#include "game/control/ObjectLinks.h"
#include "level/EnemyBoss.h"
#include "level/EnemyBossAnim.h"

namespace fm {

void EnemyBossBody::ReadFields(JsonReader& fields) {
    EnemyBossObjBase::ReadFields(fields);
    bodyColliderLink_ = fields.String("bodyCollider", "");
    triggerColliderLink_ = fields.String("triggerCollider", "");
    textureObjLink_ = fields.String("textureObj", "");
}

void EnemyBossBody::Awake() {
    EnemyBossObjBase::Awake();
    bodyCollider = ObjectLinks::FindCircleCollider(Object(), bodyColliderLink_, "bodyCollider");
    triggerCollider = ObjectLinks::FindCircleCollider(Object(), triggerColliderLink_, "triggerCollider");
    textureObj = Link(textureObjLink_, "textureObj");
}

void EnemyBossBody::SwitchVisible(bool on) {
    if (textureObj) textureObj->SetActive(on);
    if (bodyCollider) bodyCollider->SetEnabled(on);
    if (triggerCollider) triggerCollider->SetEnabled(on);
}

void EnemyBossBody::OnInit() { SwitchVisible(false); }

bool EnemyBossBody::OnCheckIsCanShow() { return boss && boss->IsCheckBodyCanShow(); }

void EnemyBossBody::OnShow() {
    if (boss) boss->BossBodyShow();
    if (anim) anim->PlayShow();
}

void EnemyBossBody::OnAnimShowStart() { SwitchVisible(true); }

void EnemyBossBody::OnHide() {
    if (anim) anim->PlayHide();
}

// Reached through OnSunk, which has already set state to 0 and isShow to false, so the boss hears
// of the end when the part counts as down.
void EnemyBossBody::OnAnimHideAfter() {
    SwitchVisible(false);
    if (boss) boss->BossBodyHide();
}

// Without a boss the waits fall back to 10 down and 3 up.
float EnemyBossBody::GetCdTime() { return boss ? boss->GetBodyCdTime() : 10; }
float EnemyBossBody::GetIdleTime() { return boss ? boss->GetBodyIdleTime() : 3; }

}  // namespace fm
