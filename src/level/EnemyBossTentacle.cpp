/*
 * Makes a tentacle strike at a random point of its lane. OnShow moves it there and puts up the
 * warning mark and the danger circle with the picture still hidden; after attackCD seconds Attack
 * kills the running balls in the circle and starts the rise. The picture and colliders come on as
 * the rise begins and go off once the part has sunk. EnemyBossObjBase decides when to surface and
 * sink, and SetPosRange must set the lane before the first show.
 */
#include "level/EnemyBossTentacle.h"

#include "engine/GameObject.h"
#include "engine/JsonReader.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/physics/CircleCollider2D.h"
#include "game/control/ObjectLinks.h"
#include "game/pond/BallRangeTigger.h"
#include "game/pond/BallRef.h"
#include "level/EnemyBoss.h"
#include "level/EnemyBossAnim.h"
#include "level/EnemyBossBody.h"

namespace fm {

void EnemyBossTentacle::ReadFields(JsonReader& fields) {
    EnemyBossObjBase::ReadFields(fields);
    attackCD = fields.Float("attackCD", attackCD);
    bodyColliderLink_ = fields.String("bodyCollider", "");
    triggerColliderLink_ = fields.String("triggerCollider", "");
    tipObjLink_ = fields.String("tipObj", "");
    textureObjLink_ = fields.String("textureObj", "");
    dangerRangeLink_ = fields.String("dangerRange", "");
}

void EnemyBossTentacle::Awake() {
    EnemyBossObjBase::Awake();
    bodyCollider = ObjectLinks::FindCircleCollider(Object(), bodyColliderLink_, "bodyCollider");
    triggerCollider = ObjectLinks::FindCircleCollider(Object(), triggerColliderLink_, "triggerCollider");
    tipObj = Link(tipObjLink_, "tipObj");
    textureObj = Link(textureObjLink_, "textureObj");
    if (GameObject* o = Link(dangerRangeLink_, "dangerRange")) dangerRange = o->GetBehaviour<BallRangeTigger>();
    if (!dangerRange) Log::Error("\"{}\": a tentacle needs its danger circle; its strikes will hit nothing", Object().Name());
}

// Picture and colliders switch together, so the tentacle can be hit just while it can be seen.
void EnemyBossTentacle::SwitchVisible(bool on) {
    if (textureObj) textureObj->SetActive(on);
    if (bodyCollider) bodyCollider->SetEnabled(on);
    if (triggerCollider) triggerCollider->SetEnabled(on);
}

void EnemyBossTentacle::SwitchDangerRange(bool on) {
    if (!dangerRange) return;
    if (on) {
        // The object is made active before its trigger starts, and the trigger is stopped before
        // the object goes inactive.
        dangerRange->gameObject()->SetActive(true);
        dangerRange->StartRun(nullptr);
    } else {
        dangerRange->StopRun();
        dangerRange->gameObject()->SetActive(false);
    }
}

void EnemyBossTentacle::SetPosRange(Vec2 _minPos, Vec2 _maxPos) {
    minPos = _minPos;
    maxPos = _maxPos;
}

// A pooled tentacle may have been returned in the middle of a strike, so the mark, picture,
// colliders and circle are all put away.
void EnemyBossTentacle::OnInit() {
    if (tipObj) tipObj->SetActive(false);
    SwitchVisible(false);
    SwitchDangerRange(false);
    isAttack = false;
    currentAttackTime = 0;
    // A first strike only after a full wait: released tentacles do not all strike at once.
    cdTime = GetCdTime();
}

// A boss without a body never blocks its tentacles.
bool EnemyBossTentacle::OnCheckIsCanShow() {
    EnemyBoss* owner = boss.Get();
    EnemyBossBody* body = owner ? owner->bossBody.Get() : nullptr;
    return !(body && body->IsShow());
}

void EnemyBossTentacle::OnShow() {
    isAttack = false;
    currentAttackTime = 0;
    // Moved before the danger circle starts, so the circle gathers balls at the new spot and not
    // at the last one.
    Object().SetWorldPosition({Random::Range(minPos.x, maxPos.x), Random::Range(minPos.y, maxPos.y)});
    SwitchDangerRange(true);
    if (tipObj) tipObj->SetActive(true);
    SwitchVisible(false);
}

void EnemyBossTentacle::OnShowUpdate(float dt) {
    // One strike per surfacing: isAttack stays set until the next OnShow or a forced hide.
    if (isAttack) return;
    // The warning lasts its full time whatever slows the pond: the player reads it in real seconds.
    currentAttackTime += dt;
    if (currentAttackTime >= attackCD) Attack();
}

void EnemyBossTentacle::Attack() {
    currentAttackTime = 0;
    isAttack = true;
    Bomb();
    if (anim) anim->PlayShow();
}

void EnemyBossTentacle::Bomb() {
    std::vector<BallRef> inside;
    if (dangerRange) {
        dangerRange->StopRun();
        // A copy, since a dying ball may change the trigger's own list during the loop.
        inside = dangerRange->ballList;
    }
    for (const BallRef& ref : inside) {
        // Asked again for each ball, because a death can end the fight; the balls left over are
        // then spared.
        if (!boss || !boss->IsRun()) break;
        Ball* b = ref.Get();
        if (b && b->IsRun()) b->ToDie();
    }
    SwitchDangerRange(false);
}

void EnemyBossTentacle::OnAnimShowStart() {
    if (tipObj) tipObj->SetActive(false);
    SwitchVisible(true);
}

void EnemyBossTentacle::OnHide() {
    if (anim) anim->PlayHide();
}

void EnemyBossTentacle::OnForceHide() {
    // After the strike isShow stays true until OnSunk, so the tentacle counts as up while it
    // sinks. During the warning nothing has risen yet, so it stops counting at once.
    if (isAttack) isAttack = false;
    else isShow = false;
    currentAttackTime = 0;
    SwitchDangerRange(false);
    if (tipObj) tipObj->SetActive(false);
}

void EnemyBossTentacle::OnAnimHideAfter() { SwitchVisible(false); }

float EnemyBossTentacle::GetCdTime() { return static_cast<float>(Random::Range(5, 8)); }
// The stay includes the warning. With attackCD 2 and a draw of 3, the stay is 5 and at normal
// speed the tentacle remains 3 seconds after its strike.
float EnemyBossTentacle::GetIdleTime() { return attackCD + static_cast<float>(Random::Range(2, 5)); }

}  // namespace fm
