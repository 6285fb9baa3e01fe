#pragma once
// The equipment kinds that fire bullets (the shooter, the ring gun, the splitter). A use fires one bullet
// from the pond's body container toward the chosen duck, or toward the nearest boss part on the boss
// level; the use ends once the bullet exists, and the bullet flies on by itself. Until the pool delivers
// the bullet the use stays in progress, so no second use starts meanwhile.
#include <string>

#include "engine/Task.h"
#include "game/bodies/EquipBall.h"

namespace fm {

class BulletBase;

class FiringEquip : public EquipBall {
public:
    // Marks the duck as taken for 3 seconds (other shooters leave it alone) and fires at it.
    void Shoot(Ball* duck);
    void ShootBoss(Vec2 targetPos);

protected:
    // With no duck listed: fire at the nearest listed boss part, else end the use.
    void ShootBossOrEnd();
    virtual std::string BulletTemplate(bool atBoss) const = 0;
    // Kind-specific set-up of a bullet just made; `duck` is null for a shot at the boss.
    virtual void OnBulletMade(BulletBase& bullet, Ball* duck) {}

private:
    Task<void> Fire(Ball* duck, Vec2 targetPos, int level);
};

}  // namespace fm
