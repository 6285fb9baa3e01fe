/*
 * Decides what happens when one body is dropped on another and carries out the merges, rescues,
 * defusals and splits. A drop goes through Release, which merges two rings directly and hands a
 * duck or bomb to the held ring's own hooks. The operations keep no state: they go through
 * GameControl for new bodies, effects and score, and tell the current mode about rescues and
 * defused bombs. New bodies come from tasks that the controller starts, so an operation copies the
 * place and heading it needs before it removes the old body.
 */
#include "game/control/MergeRules.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/gfx/SpriteRenderer.h"
#include "game/bodies/BombBall.h"
#include "game/bodies/DuckBall.h"
#include "game/bodies/RingBall.h"
#include "game/combo/GameCombo.h"
#include "game/control/GameControl.h"
#include "game/modes/IGameMode.h"
#include "ui/AudioControl.h"

namespace fm {
namespace {

GameControl& Game() { return *GameControl::Instance(); }

}  // namespace

// Sorts a pair by kind whichever way round it comes: a held duck on a ring and a held ring on a
// duck both give the ring in `ring` and the duck in `duck`. With two rings the held one is `ring`.
// Without a ring, `other` is the target and may still fill `duck` or `bomb`, so callers must test
// `ring` as well.
MergeRules::Roles MergeRules::RolesOf(Ball* held, Ball* target) {
    Roles roles;
    if (!held || !target) return roles;
    bool heldIsRing = held->Type() == Ball::BallType::Ring;
    Ball* ring = heldIsRing || target->Type() != Ball::BallType::Ring ? held : target;
    roles.ring = ring->Type() == Ball::BallType::Ring ? static_cast<RingBall*>(ring) : nullptr;
    roles.other = ring == held ? target : held;
    if (roles.other->Type() == Ball::BallType::Duck) roles.duck = static_cast<DuckBall*>(roles.other);
    if (roles.other->Type() == Ball::BallType::Bomb) roles.bomb = static_cast<BombBall*>(roles.other);
    return roles;
}

// The target judges first; if it refuses, a held ring may still be let through by its dress. Other
// held bodies have no second chance.
bool MergeRules::IsAllowed(Ball* held, Ball* target) {
    if (!held || !target) return false;
    if (target->CheckIsCanMerge(held)) return true;
    auto* ring = held->Type() == Ball::BallType::Ring ? static_cast<RingBall*>(held) : nullptr;
    return ring && ring->CheckDressIsCanMergeOtherDuck(target);
}

// Both bodies must exist, as their types are read at once. Levels are not compared here; that
// question belongs to IsAllowed.
void MergeRules::Release(Ball* held, Ball* target) {
    // Equal rings merge; equipment is moved around, never merged, not even with its own kind.
    if (target->Type() == held->Type() && held->Type() == Ball::BallType::Ring) {
        Game().MergeRing(held, target);
        return;
    }
    Roles roles = RolesOf(held, target);
    if (!roles.ring || roles.ring != held) return;  // only a held ring is dropped on anything
    // The ring's own hooks come first: a shown dress may turn a rescue into a fission.
    if (roles.bomb) roles.ring->MergeBomb(roles.bomb);
    else if (roles.duck) roles.ring->MergeDuck(roles.duck);
}

// Two rings of level 3 become one "Ring_4" at the place and heading of the ring that was dropped
// on. The level is taken from the held ring alone, so both must already be known to match.
void MergeRules::MergeRing(Ball* handBall, Ball* otherBall) {
    std::string id = "Ring_" + std::to_string(handBall->Level() + 1);
    Vec2 p = otherBall->Position();
    Game().CreateSmoke(p);
    Game().CreateSingleRing(id, p, otherBall->AngleDir(), true);
    handBall->Merge();
    handBall->Remove();
    otherBall->Remove();
    AudioControl::Instance()->PlaySound_MergeRing();
}

void MergeRules::MergeDuckRing(Ball* handBall, Ball* otherBall) {
    Roles roles = RolesOf(handBall, otherBall);
    DuckBall* duck = roles.duck;
    Ball* ring = roles.ring;
    if (!duck || !ring) return;
    // The combo's wait time and place are taken while the duck is still in the pond, because the
    // rescue below removes it.
    float wait = duck->GetAddComboWaitTime();
    Vec2 p = duck->Position();
    MergeSingleDuck(duck, true);
    ring->Merge();
    ring->Remove();
    Game().GetGameCombo()->Combo(p, wait);
}

void MergeRules::MergeSingleDuck(DuckBall* duck, bool isManual) {
    AudioControl::Instance()->PlaySound_MergeDuck();
    Game().CreateSmoke(duck->Position());
    Game().CreateStar(duck->Position());  // a rescue is a small celebration: stars, a hop and the points at the duck
    // A duck without a picture object or sprite renderer skips the hop; the rescue still counts.
    if (auto* look = duck->duckImg ? duck->duckImg->GetBehaviour<SpriteRenderer>() : nullptr)
        Game().CreateDuckHop(look->Picture(), look->size, duck->Position());
    duck->Merge();
    duck->Remove();
    IGameMode& mode = Game().CurrentMode();
    int value = mode.GetDuckScore(duck);
    if (!mode.IsShowScoreText() && value > 0) Game().CreateUiEffectText(value, duck->Position(), "ScoreText");
    mode.MergeDuck(duck);
    // MergeDuckRing passes true, which tells the mode that the player's own drop made this rescue.
    if (isManual) mode.ManualLiftingDuck(duck);
    // The rescue counts even when the value is 0: GetScore adds the duck before it turns away
    // values that are not positive.
    Game().GetScore(value, 1);
}

// Does nothing unless the pair holds both a bomb and a ring. Unlike a duck's rescue, this does not
// feed the combo.
void MergeRules::MergeBombRing(Ball* handBall, Ball* otherBall) {
    Roles roles = RolesOf(handBall, otherBall);
    if (!roles.bomb || !roles.ring) return;
    MergeSingleBomb(roles.bomb);
    roles.ring->Merge();
    roles.ring->Remove();
}

void MergeRules::MergeSingleBomb(BombBall* bomb) {
    AudioControl::Instance()->PlaySound_MergeDuck();
    // A defused bomb scores nothing by itself; a mode that pays for it answers the event.
    Game().CurrentMode().OnPondEvent({"BombDie", bomb->Position()});
    Game().CreateSmoke(bomb->Position());
    bomb->Merge();
    bomb->Remove();
}

void MergeRules::RingHitBoss(RingBall* ringBall) {
    AudioControl::Instance()->PlaySound_MergeDuck();
    Game().CreateSmoke(ringBall->Position());
    ringBall->Merge();
    ringBall->Remove();
}

void MergeRules::ClearBall(Ball* ball) {
    Game().CreateSmoke(ball->Position());
    ball->Remove();
    AudioControl::Instance()->PlaySound_MergeDuck();
}

// A level 3 ring becomes two "Ring_2" with opposite headings, which keeps the registry's total: 4
// = 2 + 2. A level 1 ring has nothing smaller to break into, so it stays untouched and the answer
// is false.
bool MergeRules::BreakRing(RingBall* ring) {
    if (ring->Level() == 1) return false;
    std::string id = "Ring_" + std::to_string(ring->Level() - 1);
    Vec2 p = ring->Position();
    int a = ring->AngleDir();
    Game().CreateSingleRing(id, p, a, false);
    Game().CreateSingleRing(id, p, -a, false);
    ring->Remove();
    Game().CreateCrack(p);  // the ring cracks in two
    return true;
}

// Score and rescue are counted before the split, so they stand even if a tentacle then stops
// FissionDuck.
void MergeRules::RingFissionDuck(DuckBall* ball, int level, int value, bool toClearTentacle) {
    Game().GetScore(value, 1);
    if (Game().CurrentMode().IsShowScoreText()) Game().CreateUiEffectText(value, ball->Position(), "ScoreText");
    // Hiding comes before FissionDuck because a duck that still has its tentacle there is not
    // split.
    if (toClearTentacle && ball->IsHasTentacle()) ball->ToHideTentacle();
    FissionDuck(ball, false, level);
}

void MergeRules::FissionDuck(DuckBall* ball, bool isCreateL1Duck, int level) {
    if (ball->IsHasTentacle()) {
        ball->ToHideTentacle();  // the tentacle takes the split
        return;
    }
    // -1 stands for the duck's own level; a level 2 duck then gives "Duck_2-1".
    if (level == -1) level = ball->Level();
    Vec2 p = ball->Position();
    int a = ball->AngleDir();
    std::string id = "Duck_" + std::to_string(level) + "-1";
    ball->Remove();
    AudioControl::Instance()->PlaySound_MergeDuck();
    Game().CreateSmoke(p);
    // The extra level 1 duck and the main one are set one unit to either side: from x = 3 they
    // start at 4 and 2. Without the extra duck, the new one takes the old place exactly.
    if (isCreateL1Duck) {
        Game().CreateFissionDuck("Duck_1-1", p + Vec2{1, 0}, a);
        p = p - Vec2{1, 0};
    }
    Game().CreateFissionDuck(id, p, a);
}

}  // namespace fm
