/*
 * Turns the game's exact state into what a person would have noticed by now. Look advances a
 * private clock and records when each duck, bomb and boss part, and the hazards as a group, count
 * as seen; the const queries compare the clock with those moments and change nothing. The wait for
 * something new is a fixed reaction time plus a random one that grows with Load. Without a skill,
 * Look returns at once and the queries answer from the live state.
 */
#include "app/PlayerSight.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "game/bodies/BombBall.h"
#include "game/bodies/DuckBall.h"
#include "game/pond/BallControl.h"
#include "game/pond/BodyKinds.h"
#include "engine/physics/Rigidbody2D.h"
#include "level/EnemyBoss.h"
#include "level/EnemyBossBody.h"
#include "level/EnemyBossTentacle.h"

namespace fm {
namespace {

// How much a change stands out, as a share of the usual wait for a look: a duck landing, the first "!",
// the "!!", the duck going under (it sinks and its ring pulses red). A bomb's arming is as loud as "!!".
constexpr float kLandingStandsOut = 0.5f;
constexpr float kStageStandsOut[] = {1.0f, 1.0f, 0.6f, 0.3f};
// A shadow spreading on the water, a tentacle's mark or a surfacing boss.
constexpr float kHazardStandsOut = 0.3f;

bool Visible(const GameObject* o) { return o && o->ActiveInHierarchy(); }

}  // namespace

PlayerSight::PlayerSight(const PlayerSkill& skill, uint64_t seed) : skill_(skill), dice_(seed ^ 0x9e3779b97f4a7c15ull) {}

float PlayerSight::Exponential(float mean) {
    // 24 bits of the draw, kept off 0 so the logarithm is finite.
    float u = (static_cast<float>(dice_() >> 40) + 0.5f) / static_cast<float>(1u << 24);
    // Inverse transform of a uniform draw; the smallest u is 2^-25, so a wait is at most about
    // 17.3 times the mean.
    return -mean * std::log(u);
}

float PlayerSight::Normal(float deviation) {
    // Box-Muller: two uniform draws make one normal value. Only u1 is kept off 0, since only it
    // goes through the logarithm.
    float u1 = (static_cast<float>(dice_() >> 40) + 0.5f) / static_cast<float>(1u << 24);
    float u2 = static_cast<float>(dice_() >> 40) / static_cast<float>(1u << 24);
    return deviation * std::sqrt(-2 * std::log(u1)) * std::cos(6.2831853f * u2);
}

float PlayerSight::Load() const {
    // Never below 1, so a quiet pond does not quicken the eye. With attention 3, six bodies give 2
    // and double the mean waits.
    return std::max(1.0f, static_cast<float>(watched_) / static_cast<float>(std::max(1, skill_->attention)));
}

void PlayerSight::Read(Seen& seen, float share, float full) {
    // The error is clamped as a share before scaling, so a reading stays between 0 and full. With
    // readError 0.12 and a full life of 20 s, one standard deviation is 2.4 s.
    seen.readValue = std::clamp(share + Normal(skill_->readError), 0.0f, 1.0f) * full;
    seen.readAt = now_;
    seen.nextLook = now_ + Exponential(skill_->lookSeconds * Load());
}

void PlayerSight::Look(float dt) {
    if (IsExact()) return;
    now_ += dt;
    BallControl* balls = BallControl::Instance();
    // Counted before the looks below, because Load uses it for the waits they draw.
    watched_ = balls->DuckBalls().size() + balls->Bodies<BombBall>().size();
    for (const DuckBall* duck : balls->DuckBalls())
        if (duck->IsReady() && duck->IsRun()) LookAtDuck(*duck);
    for (const BombBall* bomb : balls->Bodies<BombBall>())
        if (bomb->IsReady() && bomb->IsRun()) LookAtBomb(*bomb);
    LookAtHazards();
    LookAtBoss();
}

void PlayerSight::LookAtDuck(const DuckBall& duck) {
    Seen& seen = seen_[&duck];
    // Records are keyed by address, so a different serial means another body there and starts the
    // record afresh. With the casual profile and Load 1, noticing takes 0.45 s plus a random wait
    // of mean 1.2 * 0.5 = 0.6 s.
    if (seen.serial != duck.Serial()) {
        seen = Seen{};
        seen.serial = duck.Serial();
        seen.noticeAt = now_ + skill_->reactionSeconds + Exponential(skill_->lookSeconds * Load() * kLandingStandsOut);
    }
    if (now_ < seen.noticeAt) return;
    float life = duck.CurrentLife();
    // The ring shows the share of the duck's usual life; a longer life shows full until it falls below.
    float full = std::max(duck.LifeTime, life);
    // Clamped because it indexes the four entries of kStageStandsOut.
    int shown = std::clamp(duck.DangerLevel(), 0, 3);
    if (seen.stage < 0) {
        seen.stage = seen.shownStage = shown;
        Read(seen, life < 0 ? 1 : life / full, full);
        return;
    }
    if (shown != seen.shownStage) {
        seen.shownStage = shown;
        seen.stageSeenAt = now_ + skill_->reactionSeconds + Exponential(skill_->lookSeconds * Load() * kStageStandsOut[shown]);
    }
    // A mark that returns to the seen stage before its moment comes goes unnoticed. A routine look
    // takes in the shown stage too, even ahead of stageSeenAt.
    bool stageSeen = seen.stage != seen.shownStage && now_ >= seen.stageSeenAt;
    if (stageSeen || now_ >= seen.nextLook) {
        seen.stage = seen.shownStage;
        Read(seen, life < 0 ? 1 : life / full, full);
    }
}

void PlayerSight::LookAtBomb(const BombBall& bomb) {
    Seen& seen = seen_[&bomb];
    if (seen.serial != bomb.Serial()) {
        seen = Seen{};
        seen.serial = bomb.Serial();
        seen.noticeAt = now_ + skill_->reactionSeconds + Exponential(skill_->lookSeconds * Load() * kLandingStandsOut);
    }
    if (now_ < seen.noticeAt) return;
    int shown = bomb.IsArmed() ? 2 : 0;
    if (seen.stage < 0) {
        seen.stage = seen.shownStage = shown;
        Read(seen, bomb.CurrentLife() / bomb.LifeTime, bomb.LifeTime);
        return;
    }
    bool armingSeen = false;
    if (shown != seen.shownStage) {
        seen.shownStage = shown;
        seen.stageSeenAt = now_ + skill_->reactionSeconds + Exponential(skill_->lookSeconds * Load() * kStageStandsOut[shown]);
    }
    if (seen.stage != seen.shownStage && now_ >= seen.stageSeenAt) {
        seen.stage = seen.shownStage;
        armingSeen = true;
    }
    // A routine look rereads the fuse but leaves the stage alone, so the arming still gets its own
    // read when its moment comes.
    if (armingSeen || now_ >= seen.nextLook) Read(seen, bomb.CurrentLife() / bomb.LifeTime, bomb.LifeTime);
}

void PlayerSight::LookAtHazards() {
    size_t hazards = 0;
    for (BodyKinds::Slot slot : BodyKinds::Threatening()) hazards += BallControl::Instance()->List(slot).Count();
    // Only a rise in the count starts a wait, and its end is shared: when a second hazard joins
    // one already seen, SeesHazards turns false again until the new moment passes.
    if (hazards > hazards_) hazardsSeenAt = now_ + skill_->reactionSeconds + Exponential(skill_->lookSeconds * Load() * kHazardStandsOut);
    hazards_ = hazards;
}

void PlayerSight::LookAtBoss() {
    EnemyBoss* boss = EnemyBoss::Current();
    if (!boss) {
        bossSeenAt_.clear();
        return;
    }
    auto watch = [this](const EnemyBossObjBase* part, bool visible) {
        auto it = bossSeenAt_.find(part);
        // A hidden part is forgotten, so it has to be noticed anew when it resurfaces.
        if (!visible) {
            if (it != bossSeenAt_.end()) bossSeenAt_.erase(it);
        } else if (it == bossSeenAt_.end()) {
            bossSeenAt_[part] = now_ + skill_->reactionSeconds + Exponential(skill_->lookSeconds * Load() * kHazardStandsOut);
        }
    };
    if (boss->bossBody) watch(boss->bossBody, Visible(boss->bossBody->textureObj));
    for (const EnemyBossTentacle* t : boss->bossTentacles) watch(t, Visible(t->textureObj) || Visible(t->tipObj));
}

const PlayerSight::Seen* PlayerSight::Memory(const Ball& body) const {
    auto it = seen_.find(&body);
    // Null for a body never looked at, for a record left by an earlier serial, and until the
    // notice time has passed.
    if (it == seen_.end() || it->second.serial != body.Serial() || now_ < it->second.noticeAt) return nullptr;
    return &it->second;
}

bool PlayerSight::Knows(const Ball& body) const { return IsExact() || Memory(body); }

int PlayerSight::Stage(const DuckBall& duck) const {
    if (IsExact()) return duck.DangerLevel();
    const Seen* seen = Memory(duck);
    // The stage is still -1 if the notice time passed while the duck was not ready or not running,
    // so it is raised to 0.
    return seen ? std::max(seen->stage, 0) : 0;
}

float PlayerSight::Life(const DuckBall& duck) const {
    if (IsExact() || duck.CurrentLife() < 0) return duck.CurrentLife();
    const Seen* seen = Memory(duck);
    if (!seen) return 1e6f;
    // A tentacle is on the screen, and the player knows it drains the duck faster.
    float drain = duck.IsHasTentacle() ? duck.tentacleScaleTime : 1;
    // A reading of 10 s taken 2 s ago, with a drain of 1.5, leaves 7 s.
    return seen->readValue - (now_ - seen->readAt) * drain;
}

float PlayerSight::Fuse(const BombBall& bomb) const {
    if (IsExact()) return bomb.CurrentLife();
    const Seen* seen = Memory(bomb);
    if (!seen) return 1e6f;
    // A defused bomb's fuse holds, as the player who defused it knows.
    return bomb.IsSafe() ? seen->readValue : seen->readValue - (now_ - seen->readAt);
}

bool PlayerSight::SeesHazards() const { return IsExact() || now_ >= hazardsSeenAt; }

bool PlayerSight::SeesBossPart(const EnemyBossObjBase& part) const {
    if (IsExact()) return true;
    auto it = bossSeenAt_.find(&part);
    return it != bossSeenAt_.end() && now_ >= it->second;
}

Vec2 PlayerSight::Where(const Ball& body) const {
    if (IsExact() || !body.Body()) return body.Position();
    // Worked back from the present velocity, not from stored positions: at 2 units a second and a
    // lag of 0.45 s the finger heads 0.9 units behind.
    return body.Position() - body.Body()->Velocity() * skill_->trackLagSeconds;
}

Vec2 PlayerSight::Scatter() {
    if (IsExact()) return {0, 0};
    return {Normal(skill_->aimError), Normal(skill_->aimError)};
}

}  // namespace fm
