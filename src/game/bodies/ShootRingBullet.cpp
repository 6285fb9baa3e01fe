/*
 * Ties each hit to the gun that fired the bullet, so that a rescue is paid for in rings.
 * InitConfig has to run before flight, as it sets both the gun and the level limit.
 */
#include "game/bodies/ShootRingBullet.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "game/bodies/DuckBall.h"
#include "game/bodies/ShootRingEquip.h"
#include "game/control/GameControl.h"

namespace fm {

void ShootRingBullet::InitConfig(ShootRingEquip* _equip, int level) {
    equip_.Reset(_equip);
    targetLevel = level;
    Log::Info("InitConfig Equip {}", _equip ? _equip->Object().Name() : std::string());
}

// InitConfig is the one place that fills equip_, and it takes a ShootRingEquip, so the static cast
// holds.
ShootRingEquip* ShootRingBullet::Equip() const { return static_cast<ShootRingEquip*>(equip_.Get()); }

bool ShootRingBullet::OnCheckTarget(GameObject& object) {
    auto* duck = object.GetBehaviour<DuckBall>();
    return duck && duck->IsRun() && duck->Level() <= targetLevel;
}

void ShootRingBullet::OnShootTarget(GameObject& object) {
    auto* duck = object.GetBehaviour<DuckBall>();
    if (!duck) return;
    ShootRingEquip* gun = Equip();
    if (duck->IsHasTentacle()) {
        if (gun) gun->RemoveBullet(1);
        duck->ToHideTentacle();
        return;
    }
    // The price is taken while the duck's level can still be read, before the rescue. If the gun
    // is gone the duck is rescued all the same.
    if (gun) gun->RemoveBullet(duck->Level());
    GameControl::Instance()->MergeSingleDuck(duck, false);
}

void ShootRingBullet::OnShootBoss(GameObject& object) {
    BulletBase::OnShootBoss(object);
    if (ShootRingEquip* gun = Equip()) gun->RemoveBullet(1);
}

}  // namespace fm
