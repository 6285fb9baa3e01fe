#pragma once
// What dropping the held body on another does, decided here and only here: whether a drop is allowed
// (the body under the finger decides with its merge check; a shown ring dress may allow a fission), who
// is the ring, the duck and the bomb in it, and which rule runs on release. Then the rules themselves:
// two rings make the next ring, a ring rescues a duck (score, smoke, a combo step), a ring clears a bomb,
// a ring breaks in two, a duck splits into smaller ducks. Score, sounds and smoke go through the game
// controller, which keeps the names (GameControl::MergeRing and the others forward here).
#include "engine/Math.h"

namespace fm {

class Ball;
class BombBall;
class DuckBall;
class RingBall;

class MergeRules {
public:
    // The bodies of a drop by role, in either order; null where the drop has none of that kind.
    struct Roles {
        RingBall* ring = nullptr;   // the ring (the held one when both are rings)
        Ball* other = nullptr;      // the body that is not `ring`
        DuckBall* duck = nullptr;
        BombBall* bomb = nullptr;
    };
    static Roles RolesOf(Ball* held, Ball* target);

    // Whether `held` may be dropped on `target`.
    static bool IsAllowed(Ball* held, Ball* target);
    // The release of `held` over `target` (already allowed): the rule of their kinds runs.
    static void Release(Ball* held, Ball* target);

    static void MergeRing(Ball* handBall, Ball* otherBall);
    static void MergeDuckRing(Ball* handBall, Ball* otherBall);
    static void MergeSingleDuck(DuckBall* duck, bool isManual);
    static void MergeBombRing(Ball* handBall, Ball* otherBall);
    static void MergeSingleBomb(BombBall* bomb);
    static void RingHitBoss(RingBall* ringBall);
    static void ClearBall(Ball* ball);
    static bool BreakRing(RingBall* ring);
    static void RingFissionDuck(DuckBall* ball, int level, int score, bool toClearTentacle);
    static void FissionDuck(DuckBall* ball, bool isCreateL1Duck, int level);
};

}  // namespace fm
