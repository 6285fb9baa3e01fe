/*
 * Duck shots and boss shots both run through Fire, a task that waits for the bullet, launches it
 * and ends the use.
 */
#include "game/bodies/FiringEquip.h"

#include "game/bodies/BulletBase.h"
#include "game/control/GameControl.h"
#include "game/pond/BallControl.h"
#include "game/pond/BallRef.h"

namespace fm {

void FiringEquip::Shoot(Ball* duck) {
    duck->BeShoot(3);
    StartTask(Fire(duck, duck->Position(), 0));
}

void FiringEquip::ShootBoss(Vec2 targetPos) {
    StartTask(Fire(nullptr, targetPos, equipLevel));
}

void FiringEquip::ShootBossOrEnd() {
    Vec2 target;
    if (GetBossObj(target)) ShootBoss(target);
    else UseSkillEnd();
}

Task<void> FiringEquip::Fire(Ball* duck, Vec2 targetPos, int level) {
    // These references can tell after the wait whether the bodies still exist.
    BallRef self(this), aimed(duck);
    std::string id = BulletTemplate(duck == nullptr);
    BulletBase* bullet = co_await BallControl::Instance()->Create<BulletBase>(id, GameControl::Instance()->BallContainer());
    // The level may have ended while the pool made the bullet: the equipment went with it.
    if (!self) {
        if (bullet) bullet->Remove();
        co_return;
    }
    if (bullet) {
        // Null for a boss shot, and also when the duck vanished during the wait; the position
        // noted at the start then serves as the target.
        Ball* stillThere = aimed.Get();
        OnBulletMade(*bullet, stillThere);
        bullet->Shoot(Position(), stillThere ? stillThere->Position() : targetPos, level);
        StartRotate();
    }
    // Reached without a bullet too, so the cooldown restarts.
    UseSkillEnd();
}

}  // namespace fm
