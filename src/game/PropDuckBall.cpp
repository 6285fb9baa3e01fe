/*
 * Lets a fitting ring merge with a prop duck, which then shows a star and starts slow motion.
 */
#include "game/PropDuckBall.h"

#include "game/GameConfigData.h"
#include "game/GameControl.h"
#include "game/PondConfig.h"
#include "game/RingBall.h"

namespace fm {

bool PropDuckBall::OnCheckIsCanMerge(Ball* held) {
    auto* ring = dynamic_cast<RingBall*>(held);
    // A null held body fails the cast, so Type() is never called on it.
    if (!ring || held->Type() != BallType::Ring) return false;
    return ring->level == 1 || ring->IsUniversal();
}

void PropDuckBall::OnMerge() {
    GameControl::Instance()->CreateStar(Position());
    GetProp();
}

void PropDuckBall::GetProp() { GameControl::Instance()->ShowTimeScale(PondConfig().TimeScaleSlow, -1); }

}  // namespace fm
