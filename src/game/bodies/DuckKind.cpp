/*
 * Keeps the pond's duck totals in step as ducks join and leave, and passes speed changes and state
 * reports through to the duck.
 */
#include "game/bodies/DuckKind.h"

#include <nlohmann/json.hpp>

#include "game/bodies/DuckBall.h"
#include "game/pond/BallControl.h"

namespace fm {
namespace {

DuckBall& AsDuck(Behaviour& body) { return static_cast<DuckBall&>(body); }
const DuckBall& AsDuck(const Behaviour& body) { return static_cast<const DuckBall&>(body); }

}  // namespace

// Searching back from position 0 can match only at the start, so "Duck3" passes and "BigDuck" does
// not.
bool DuckKind::IsMadeFrom(const std::string& id) const { return id.rfind("Duck", 0) == 0; }

void DuckKind::Joined(Behaviour& body) const { BallControl::Instance()->AddDuckLevel(AsDuck(body).level); }

// Takes back what the duck added, so its level must still be the one counted in Joined.
void DuckKind::Left(Behaviour& body) const {
    BallControl* balls = BallControl::Instance();
    balls->RemoveDuckLevel(AsDuck(body).level);
    balls->UpdateDangerLevelCount(AsDuck(body).DangerLevel(), -1);  // -1 counts nowhere
}

void DuckKind::FollowTimeScale(Behaviour& body) const { AsDuck(body).UpdateTimeScale(); }

void DuckKind::DescribeState(const Behaviour& body, nlohmann::json& entry) const {
    BallKind::DescribeState(body, entry);
    const DuckBall& duck = AsDuck(body);
    entry["life"] = duck.CurrentLife();
    entry["danger"] = duck.DangerLevel();
    entry["tentacle"] = duck.IsHasTentacle();
}

}  // namespace fm
