/*
 * Finds the duck that a struck object belongs to, accepts it if it is running and of level 1, and
 * then either strips its tentacle or rescues it.
 */
#include "game/bodies/ShootBullet.h"

#include "engine/GameObject.h"
#include "game/bodies/DuckBall.h"
#include "game/control/GameControl.h"

namespace fm {
namespace {

// The search starts at the object itself and climbs, so hitting a child of a duck counts too.
DuckBall* DuckOnOrAbove(GameObject& object) {
    for (GameObject* o = &object; o; o = o->Parent())
        if (auto* duck = o->GetBehaviour<DuckBall>()) return duck;
    return nullptr;
}

}  // namespace

bool ShootBullet::OnCheckTarget(GameObject& object) {
    DuckBall* duck = DuckOnOrAbove(object);
    return duck && duck->IsRun() && duck->Level() == 1;
}

void ShootBullet::OnShootTarget(GameObject& object) {
    DuckBall* duck = DuckOnOrAbove(object);
    if (!duck) return;
    if (duck->IsHasTentacle()) duck->ToHideTentacle();
    else GameControl::Instance()->MergeSingleDuck(duck, false);
}

}  // namespace fm
