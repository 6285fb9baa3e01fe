/*
 * Shoot fixes a unit direction once, and every Update turns it into velocity again, so a stopped
 * pond freezes the bullet and a running one sends it on. A trigger contact is sorted by
 * CheckTarget, acted on, and then ends the flight. Leaving the walls ends it too, and both ways
 * pass through ShootEnd to Remove.
 */
#include "game/bodies/BulletBase.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/JsonReader.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/combo/GameCombo.h"
#include "game/control/GameControl.h"
#include "game/control/ObjectLinks.h"
#include "game/pond/BallControl.h"
#include "game/pond/WallControl.h"
#include "game/pond/BossPart.h"

namespace fm {
namespace {

bool PondRuns() {
    GameControl* game = GameControl::Instance();
    GameCombo* combo = game->GetGameCombo();
    return game->IsRun() && !(combo && combo->isComboRewarding);
}

}  // namespace

void BulletBase::ReadFields(JsonReader& fields) {
    moveSpeed = fields.Float("moveSpeed", moveSpeed);
    radius = fields.Float("radius", radius);
    if (moveSpeed <= 0) fields.Fail("moveSpeed", "must be above 0");
    pictureLink_ = fields.String("picture", "");
}

void BulletBase::Awake() {
    body_ = Object().GetBehaviour<Rigidbody2D>();
    picture = pictureLink_.empty() ? &Object() : ObjectLinks::FindObject(Object(), pictureLink_, "picture");
}

// Degrees counted from the x axis: from (0, 0) to (1, 1) gives 45.
float BulletBase::GetAngle(Vec2 from, Vec2 to) { return std::atan2(to.y - from.y, to.x - from.x) * 57.29578f; }

void BulletBase::UpdateDirAngle(float angle) {
    if (picture) picture->localRotation = angle;
}

void BulletBase::Shoot(Vec2 startPos, Vec2 targetPos, int equipLevel) {
    isRun = true;
    // Level 0 does 1 damage, level 3 does 7.
    hurtBossDamage = 2 * equipLevel + 1;
    float angle = GetAngle(startPos, targetPos);
    Object().SetWorldPosition(startPos);
    if (body_) body_->SetPosition(startPos);
    UpdateDirAngle(angle);
    float rad = angle * 3.1415927f / 180.0f;
    xySpeed = {std::cos(rad), std::sin(rad)};
    ApplyVelocity();
}

void BulletBase::ApplyVelocity() {
    if (body_) body_->SetVelocity(isRun && PondRuns() ? xySpeed * moveSpeed : Vec2{0, 0});
}

void BulletBase::Update(float) {
    ApplyVelocity();
    if (!isRun || !PondRuns()) return;
    if (!WallControl::Instance()->IsInWall(Object().WorldPosition(), radius)) ShootEnd();
}

// Climbs the parents because the collider that was hit may sit on a child of the boss part.
BossPart* BulletBase::BossPartOf(GameObject& object) {
    for (GameObject* o = &object; o; o = o->Parent())
        if (auto* part = o->GetBehaviour<BossPart>()) return part;
    return nullptr;
}

// The bullet's own target wins over a boss part when an object is both.
int BulletBase::CheckTarget(GameObject& object) {
    if (OnCheckTarget(object)) return 1;
    return BossPartOf(object) ? 2 : 0;
}

void BulletBase::OnShootBoss(GameObject& object) {
    if (BossPart* part = BossPartOf(object)) part->Hurt(hurtBossDamage, Object().WorldPosition());
}

void BulletBase::OnTriggerEnter2D(const Trigger2D& trigger) {
    // ShootEnd clears isRun, so a second contact reported in the same physics step does nothing.
    if (!isRun || !trigger.other || !PondRuns()) return;
    GameObject& other = trigger.other->Object();
    int kind = CheckTarget(other);
    if (kind == 0) return;
    if (kind == 1) ShootTarget(other);
    else ShootBoss(other);
    ShootEnd();
}

void BulletBase::ShootEnd() {
    isRun = false;
    Remove();
}

void BulletBase::Remove() {
    isRun = false;
    // With isRun already false this sets the velocity to zero before the body is released.
    ApplyVelocity();
    BallControl::Instance()->Release(this);
}

}  // namespace fm
