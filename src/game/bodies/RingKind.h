#pragma once
// Rings in the registry: each counts toward the ring value present; they follow the pond's speed factor
// at once; templates "Ring…"; their state adds whether the ring is universal.
#include "game/bodies/BallKind.h"

namespace fm {

class RingKind : public BallKind {
public:
    RingKind() : BallKind("Ring", Ball::BallType::Ring) {}

    bool IsMadeFrom(const std::string& id) const override;
    void Joined(Behaviour& body) const override;
    void Left(Behaviour& body) const override;
    void FollowTimeScale(Behaviour& body) const override;
    void DescribeState(const Behaviour& body, nlohmann::json& entry) const override;
};

}  // namespace fm
