/*
 * Loosens the rule for which held ring rescues the duck, and answers a rescue with a star and slow
 * motion.
 */
#include "game/bodies/PropDuckBall.h"

#include "game/control/GameConfigData.h"
#include "game/control/GameControl.h"
#include "game/pond/PondConfig.h"
#include "game/bodies/RingBall.h"

namespace fm {

bool PropDuckBall::OnCheckIsCanMerge(Ball* held) {
    auto* ring = dynamic_cast<RingBall*>(held);
    if (!ring || held->Type() != BallType::Ring) return false;
    // A universal ring passes at whatever level; a plain level-2 ring does not.
    return ring->level == 1 || ring->IsUniversal();
}

void PropDuckBall::OnMerge() {
    GameControl::Instance()->CreateStar(Position());
    GetProp();
}

void PropDuckBall::GetProp() { GameControl::Instance()->ShowTimeScale(PondConfig().TimeScaleSlow, -1); }

}  // namespace fm
