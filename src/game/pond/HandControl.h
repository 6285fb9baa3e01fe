#pragma once
// Turns the first finger into play: a touch on a ring lifts it, moving drags it and picks the body it
// would merge with, lifting the finger merges; a touch on a duck or bomb counts toward a double tap; a
// ring touched again right after its drop breaks in two; during the combo reward taps collect reward
// ducks. Bodies are found by point queries against their pick circles, never by distance.
//
// Every body it remembers is a BallRef, which forgets a body the moment it goes back to the pool or is
// destroyed, so a stale target can never be merged.
#include "data/SingleBehaviour.h"
#include "engine/Math.h"
#include "engine/Scene.h"
#include "game/pond/BallRef.h"

namespace fm {

class BossPart;

class HandControl : public SingleBehaviour<HandControl> {
public:
    // How long a dropped ring can be touched again to break it.
    static constexpr float kBreakWindow = 0.15f;

    BallRef currentHoldBall;
    BallRef lastHoldBall;
    float handUpToClearLastHoldTime = 0;
    BallRef willSelectBall;
    Ref<BossPart> bossObj;

    void Update(float dt) override;
    void GameOver();
    void ClearLastHoldBall() { lastHoldBall.Reset(); }

    bool HandDown() const;
    bool HandUp() const;
    Vec2 GetHandPos() const;

    void HandDown(Vec2 screenPos);
    void HandMove(Vec2 screenPos);
    void CheckMerge(Vec2 screenPos);
    void HandUp(Vec2 screenPos);
    // Lets go of the held body where it is, merging nothing.
    void Release(Ball* held);
    // Drops a held body where it is (inside the walls, where the drag kept it) with its colliders back
    // on: a game that goes on after a drowning (a revive) must not find it still lifted, swimming off
    // through a wall.
    void LetGo();
    void HandDownReward(Vec2 screenPos);

private:
    // The body whose pick circle contains the screen point (the collider's object or a parent of it).
    static Ball* BallAt(Vec2 screenPos);
};

}  // namespace fm
