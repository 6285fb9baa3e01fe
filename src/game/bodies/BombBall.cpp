#include "game/bodies/BombBall.h"

#include "game/pond/BallControl.h"

namespace fm {

void BombBall::Remove() {
    Ball::Remove();
    BallControl::Instance()->DelBomb(this);
}

}  // namespace fm
