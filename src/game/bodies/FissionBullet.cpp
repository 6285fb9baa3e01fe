/*
 * Lets the bullet hit only running ducks whose level is not 1, and splits the one hit, passing on
 * its level less one: 2 for a level-3 duck.
 */
#include "game/bodies/FissionBullet.h"

#include "engine/GameObject.h"
#include "game/bodies/DuckBall.h"
#include "game/control/GameControl.h"

namespace fm {

bool FissionBullet::OnCheckTarget(GameObject& object) {
    auto* duck = object.GetBehaviour<DuckBall>();
    return duck && duck->IsRun() && duck->Level() != 1;
}

void FissionBullet::OnShootTarget(GameObject& object) {
    if (auto* duck = object.GetBehaviour<DuckBall>()) GameControl::Instance()->FissionDuck(duck, true, duck->Level() - 1);
}

}  // namespace fm
