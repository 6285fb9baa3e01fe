/*
 * Tells the registry which templates are rings and keeps BallControl's ring total in step as they
 * come and go.
 */
#include "game/bodies/RingKind.h"

#include <nlohmann/json.hpp>

#include "game/bodies/RingBall.h"
#include "game/pond/BallControl.h"

namespace fm {
namespace {

RingBall& AsRing(Behaviour& body) { return static_cast<RingBall&>(body); }

}  // namespace

// Only a match at position 0 counts: "Ring_1" passes, "BigRing" does not.
bool RingKind::IsMadeFrom(const std::string& id) const { return id.rfind("Ring", 0) == 0; }

void RingKind::Joined(Behaviour& body) const { BallControl::Instance()->AddRingLevel(AsRing(body).level); }

// The value is taken from the level at leaving, so a ring's level must not change while it is
// counted.
void RingKind::Left(Behaviour& body) const {
    BallControl::Instance()->ringLevelTotal -= BallControl::RingValue(AsRing(body).level);
}

void RingKind::FollowTimeScale(Behaviour& body) const { AsRing(body).UpdateTimeScale(); }

void RingKind::DescribeState(const Behaviour& body, nlohmann::json& entry) const {
    BallKind::DescribeState(body, entry);
    entry["universal"] = static_cast<const RingBall&>(body).IsUniversal();
}

}  // namespace fm
