#include "game/bodies/BulletBase.h"

#include "game/pond/BallControl.h"

namespace fm {

void BulletBase::Remove() {
    isRun = false;
    BallControl::Instance()->DelBullet(this);
}

}  // namespace fm
