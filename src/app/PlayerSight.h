#pragma once
// What the scripted player knows of the pond. Exact sight (the scripted player of --autoplay) answers
// every question from the game's own state at once. A person's sight (a PlayerSkill) knows only what the
// screen shows and only once it has been seen: a duck is noticed a reaction time after it landed, a new
// danger mark or a falling rock's shadow a reaction time after it showed (sooner the more it stands out,
// later the busier the pond), and a duck's life is read off its life ring, with the skill's error, when
// the duck is looked at; between looks the player counts it down. Touches land off their aim by the
// skill's error and follow a moving target a little behind it.
//
// Its own random generator, seeded from the game's seed, keeps the game's sequence of draws the same
// whoever plays, so two profiles on one seed meet the same waves.
#include <cstdint>
#include <optional>
#include <random>
#include <unordered_map>

#include "app/PlayerSkill.h"
#include "engine/Math.h"

namespace fm {

class Ball;
class BombBall;
class DuckBall;
class EnemyBossObjBase;

class PlayerSight {
public:
    PlayerSight() = default;  // exact
    PlayerSight(const PlayerSkill& skill, uint64_t seed);

    bool IsExact() const { return !skill_; }
    const PlayerSkill* Skill() const { return skill_ ? &*skill_ : nullptr; }

    // Once a frame while the pond runs: time passes, new things on the screen start to be noticed.
    void Look(float dt);

    // A duck or a bomb the player has noticed.
    bool Knows(const Ball& body) const;
    // The danger stage the player has seen on the duck (0 calm .. 3 going under).
    int Stage(const DuckBall& duck) const;
    // Seconds of life the player reckons the duck has (-1: its life does not run down).
    float Life(const DuckBall& duck) const;
    // Seconds of fuse the player reckons the bomb has.
    float Fuse(const BombBall& bomb) const;
    // Every falling hazard in the pond has been seen (its shadow noticed).
    bool SeesHazards() const;
    // A surfaced boss part or a tentacle's mark, seen for a reaction time.
    bool SeesBossPart(const EnemyBossObjBase& part) const;

    // Where the finger heads for to reach `body`: where the eye saw it, a moment ago.
    Vec2 Where(const Ball& body) const;
    // How far off its aim a touch lands, drawn anew for each touch.
    Vec2 Scatter();

private:
    struct Seen {
        uint32_t serial = 0;
        float noticeAt = 0;
        int stage = -1;          // seen stage; -1 until noticed
        int shownStage = -1;     // the stage on the screen when last compared
        float stageSeenAt = 0;   // when the shown stage will be seen
        float readValue = 0;     // seconds read at the last look
        float readAt = 0;
        float nextLook = 0;
    };
    float Exponential(float mean);
    float Normal(float deviation);
    // Busier ponds stretch every wait for the eye.
    float Load() const;
    void Read(Seen& seen, float share, float full);
    void LookAtDuck(const DuckBall& duck);
    void LookAtBomb(const BombBall& bomb);
    void LookAtHazards();
    void LookAtBoss();
    const Seen* Memory(const Ball& body) const;

    std::optional<PlayerSkill> skill_;
    std::mt19937_64 dice_;
    float now_ = 0;
    size_t watched_ = 0;  // ducks and bombs in the pond at the last look
    std::unordered_map<const Ball*, Seen> seen_;
    size_t hazards_ = 0;
    float hazardsSeenAt = 0;
    std::unordered_map<const EnemyBossObjBase*, float> bossSeenAt_;
};

}  // namespace fm
