#pragma once
// Ducks in the registry: each counts toward the duck level totals and the ring value needed (and, while
// in danger, toward its danger level's total); they follow the pond's speed factor at once; templates
// "Duck…"; their state adds life, danger and tentacle.
#include "game/bodies/BallKind.h"

namespace fm {

class DuckKind : public BallKind {
public:
    DuckKind() : BallKind("Duck", Ball::BallType::Duck) {}

    bool IsMadeFrom(const std::string& id) const override;
    void Joined(Behaviour& body) const override;
    void Left(Behaviour& body) const override;
    void FollowTimeScale(Behaviour& body) const override;
    void DescribeState(const Behaviour& body, nlohmann::json& entry) const override;
};

}  // namespace fm
