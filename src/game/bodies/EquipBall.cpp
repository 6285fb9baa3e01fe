#include "game/bodies/EquipBall.h"

#include "game/pond/BallControl.h"

namespace fm {

void EquipBall::Remove() {
    Ball::Remove();
    BallControl::Instance()->DelEquip(this);
}

}  // namespace fm
