/*
 * Connects meteorites to the code that handles bodies by kind. Enter aims a new one at a random
 * ready duck and announces it to the game mode, while SpawnAt drops one on a given point without
 * an announcement. Both wait for the registry to create the body, then call Init before StartRun.
 * Threatens estimates whether a duck is in the way of a falling one.
 */
#include "game/bodies/MeteoriteKind.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/physics/CircleCollider2D.h"
#include "game/bodies/MeteoriteBall.h"
#include "game/control/GameConfigData.h"
#include "game/control/GameControl.h"
#include "game/modes/IGameMode.h"
#include "game/pond/BallControl.h"
#include "game/pond/BallRangeTigger.h"
#include "game/pond/PondConfig.h"
#include "game/pond/WallControl.h"

namespace fm {
namespace {

// Both casts are unchecked, so these methods must be given meteorites only.
MeteoriteBall& AsMeteorite(Behaviour& body) { return static_cast<MeteoriteBall&>(body); }
const MeteoriteBall& AsMeteorite(const Behaviour& body) { return static_cast<const MeteoriteBall&>(body); }

// The blast circle's radius (its template's circle; 1 without one).
float BlastRadius(const MeteoriteBall& m) {
    const GameObject* range = m.dangerRange ? m.dangerRange->gameObject() : nullptr;
    const auto* circle = range ? range->GetBehaviour<CircleCollider2D>() : nullptr;
    return circle ? circle->Radius() : 1.0f;
}

}  // namespace

void MeteoriteKind::Remove(Behaviour& body) const { AsMeteorite(body).Remove(); }
void MeteoriteKind::StartRun(Behaviour& body) const { AsMeteorite(body).StartRun(); }
void MeteoriteKind::StopRun(Behaviour& body) const { AsMeteorite(body).StopRun(); }
bool MeteoriteKind::HasBlown(const Behaviour& body) const { return AsMeteorite(body).HasBlown(); }

std::optional<int> MeteoriteKind::ScreenLimit(const std::string& id) const {
    // No value means that this kind sets no limit for the id, which differs from a limit of 0.
    if (!IsMadeFrom(id)) return std::nullopt;
    return PondConfig().maxScreenMeteoriteTotal;
}

Task<void> MeteoriteKind::Enter(std::string id) const {
    BallControl* balls = BallControl::Instance();
    // Counted before the wait, so a pond without ducks never creates a meteorite.
    int duckCount = balls->DuckCount();
    if (duckCount == 0) co_return;
    MeteoriteBall* meteorite = co_await balls->Create<MeteoriteBall>(id, GameControl::Instance()->BallContainer());
    if (!meteorite) co_return;  // the registry logged why
    Vec2 target{0, 0};
    const auto& ducks = balls->DuckBalls();
    // The origin stands for "no target yet", so a ready duck right at the centre is drawn again as
    // well. Ducks that are not ready also cost a try.
    for (int tries = 0; tries < 10 && target.LengthSquared() < 1e-10f; ++tries) {
        size_t index = static_cast<size_t>(Random::Range(0, duckCount));
        // The list may have shrunk while the meteorite loaded; a draw beyond it is a failed try.
        if (index >= ducks.size()) continue;
        if (ducks[index]->IsReady()) target = ducks[index]->Position();
    }
    // Ten failed tries fall back to a random point inside the walls, so the meteorite still comes
    // down.
    if (target.LengthSquared() < 1e-10f) target = WallControl::Instance()->GetRandomInWallPoint();
    // Init works out the fall speed from the start height, so it has to come before the run
    // starts.
    meteorite->Init(target);
    meteorite->StartRun();
    GameControl::Instance()->CurrentMode().OnPondEvent({"AppearMeteorite"});
}

Task<void> MeteoriteKind::SpawnAt(std::string id, Vec2 world) const {
    MeteoriteBall* meteorite =
        co_await BallControl::Instance()->Create<MeteoriteBall>(id, GameControl::Instance()->BallContainer());
    if (!meteorite) co_return;
    meteorite->Init(world);
    meteorite->StartRun();
}

void MeteoriteKind::DescribeState(const Behaviour& body, nlohmann::json& entry) const {
    const MeteoriteBall& m = AsMeteorite(body);
    // The picture's local y is its height above the target; a meteorite without a picture reports
    // 0.
    entry = {{"target", {m.targetPos.x, m.targetPos.y}}, {"height", m.obj ? m.obj->localPosition.y : 0.0f}};
}

// A person sees the shadow and the duck's heading; the duck that was aimed at often swims out, a
// neighbour may swim in.
bool MeteoriteKind::Threatens(const Ball& duck) const {
    for (const MeteoriteBall* m : BallControl::Instance()->Bodies<MeteoriteBall>()) {
        // The circles touch when the centres are closer than both radii together: a blast of 1 and
        // a duck of 0.5 give 1.5.
        float reach = BlastRadius(*m) + duck.Radius();
        // A picture 5 units up falling at 2 units a second lands in 2.5 seconds; without a picture
        // the landing counts as now.
        float landsIn = m->obj && m->moveSpeed > 0 ? std::max(0.0f, m->obj->localPosition.y / m->moveSpeed) : 0;
        // Assumes a straight course at the present speed. The duck counts as threatened if it is
        // in reach now or would be at the landing.
        Vec2 later = duck.Position() + duck.xySpeed * duck.speed * landsIn;
        if (Vec2::Distance(duck.Position(), m->targetPos) < reach || Vec2::Distance(later, m->targetPos) < reach)
            return true;
    }
    return false;
}

}  // namespace fm
