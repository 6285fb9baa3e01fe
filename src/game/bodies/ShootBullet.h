#pragma once
// The shooter's bullet: rescues the first running level-1 duck it meets (a duck with a tentacle only
// loses the tentacle).
#include "game/bodies/BulletBase.h"

namespace fm {

class ShootBullet : public BulletBase {
protected:
    bool OnCheckTarget(GameObject& object) override;
    void OnShootTarget(GameObject& object) override;
};

}  // namespace fm
