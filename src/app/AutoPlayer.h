#pragma once
// A scripted player for soak tests, benchmarks and the attract demo. It plays only through the first
// touch, like a person: touch a ring, drag it over frames, release; double taps; quick re-taps. Its
// choices are those of a decent player: defuse and clear a bomb before it blows, save a duck that a
// falling rock's shadow is about to take (letting go of what it was doing), rescue the duck nearest to
// drowning once the work its ring needs is counted, merge rings up to a duck's level, break a ring that
// is too big, clear tentacles, tap reward ducks once they are on screen; with no duck to help, drop a
// ring on a surfaced part of the boss, and with nothing else to do merge small rings toward the highest
// level a duck has.
//
// It plays with the eyes and the hand of a PlayerSkill when given one (UseSkill): the same choices made
// on what that person has seen (PlayerSight), at that person's pace, and with touches that can miss. Without
// one it is the scripted player of old: it reads every timer and plays at a fixed pace.
#include <optional>
#include <vector>

#include "app/PlayerSight.h"
#include "engine/Behaviour.h"
#include "engine/Math.h"
#include "engine/Scene.h"
#include "game/pond/BallRef.h"

namespace fm {

class BombBall;
class DuckBall;
class EnemyBossObjBase;
class RingBall;
class UiButton;

class AutoPlayer : public Behaviour {
public:
    // Frames a drag takes from pick-up to drop, and frames between two gestures: about a second a move,
    // the pace of a person rather than of a machine.
    int dragFrames = 30;
    int restFrames = 20;
    // Above this many free rings the pond counts as crowded and is tidied before the next rescue.
    static constexpr size_t kCrowdedRings = 8;

    // Plays as a person of this skill from now on; the seed drives their eyes and hand (not the game).
    void UseSkill(const PlayerSkill& skill, uint64_t seed);
    const PlayerSight& Sight() const { return sight_; }

    void Update(float dt) override;

private:
    enum class Step { Idle, Down, Dragging, Up, Rest };
    struct Gesture {
        BallRef held;        // the ring picked up
        BallRef target;      // where it is dropped (empty: dropped where it was picked up)
        bool breakAfter = false;  // touch the ring again right after the drop
        bool doubleTap = false;   // two taps on `held` (a duck or a bomb) instead of a drag
        int frame = 0;
        Ref<EnemyBossObjBase> bossPart;  // dropped on this boss part instead, while it stays up
        // A person's hand: where the touches land off their aim, frames to settle at each end of a drag
        // and to travel, and between the taps of a double tap or a break.
        Vec2 downOffset, dropOffset;
        int settleFrames = 0, travelFrames = 0, tapGapFrames = 0;
    };

    void Plan();
    void Advance();
    void TapRewardDuck();
    // Taps the shown tutorial card's button away (the skip button the second time the combo card comes,
    // so a slow chain cannot keep the tutorial going round); false when no card is shown.
    bool TapGuideTip();
    // The first-boss card: read, then its button tapped.
    bool TapBossCard();
    bool TapCard(const void* card, UiButton* button);
    // The ring to use for `duck`, or a merge / break that brings one closer; false when nothing helps.
    bool PlanFor(DuckBall* duck);
    // A bomb whose fuse runs short: defuse it with a double tap, then clear it with a ring of its level
    // (breaking a bigger ring for one if need be); false when it can wait. Meteorites it lets fall.
    bool PlanForBomb(BombBall* bomb);
    // Merges the two lowest equal free rings below `upToLevel` (the closest such pair); false when none.
    bool PlanMerge(int upToLevel);
    // A free ring onto a surfaced boss part; false when no part is up or no ring is free.
    bool PlanBossHit();
    // Where the gesture drops its ring now; none when its target went away.
    std::optional<Vec2> DropPoint(const Gesture& g) const;
    static Gesture Drag(Ball* held, Ball* target);
    static Gesture DoubleTap(Ball* body);
    static Gesture Break(Ball* ring);
    static Gesture DropOnBoss(Ball* ring, EnemyBossObjBase* part);
    // Starts `g`: the hand's timings and aim for it.
    void Begin(Gesture g);
    void EndGesture();
    // The scripted player's drag, double tap and break, frame by frame, and a person's.
    void AdvanceScripted(Gesture& g, Ball* held);
    void AdvancePerson(Gesture& g, Ball* held);
    Vec2 Seen(const Ball& body) const { return sight_.Where(body); }
    static std::vector<RingBall*> FreeRings();
    void Touch(int phase, Vec2 world);

    std::optional<Gesture> gesture_;
    Step step_ = Step::Idle;
    int rest_ = 0;
    Vec2 lastWorld_;
    bool touching_ = false;
    int tipFrame_ = 0;           // frames into tapping the shown card
    const void* tipSeen_ = nullptr;
    int skipCardsSeen_ = 0;
    size_t rockThreatsPlanned_ = 0;  // ducks under falling rocks when the current gesture was planned
    PlayerSight sight_;
    int rewardTapFrames_ = 0;   // a person's taps on reward ducks come one at a time
};

}  // namespace fm
