#pragma once
// The ring gun's bullet: rescues the first running duck it meets of at most targetLevel and takes that
// many rings from its gun (one for a tentacle or a boss hit).
#include "game/bodies/BulletBase.h"
#include "game/pond/BallRef.h"

namespace fm {

class ShootRingEquip;

class ShootRingBullet : public BulletBase {
public:
    int32_t targetLevel = 1;

    void InitConfig(ShootRingEquip* _equip, int level);
    // The gun that fired it, while it is still in the pond.
    ShootRingEquip* Equip() const;

protected:
    bool OnCheckTarget(GameObject& object) override;
    void OnShootTarget(GameObject& object) override;
    void OnShootBoss(GameObject& object) override;

private:
    BallRef equip_;
};

}  // namespace fm
