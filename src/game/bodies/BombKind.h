#pragma once
// Bombs in the registry: template "Bomb", as many at once as maxScreenBombTotal allows; one whose blast
// ended the game is taken out when the game goes on; coming into the game it is announced to the mode
// ("AppearBomb"); their state adds the fuse left, whether defused and whether armed.
#include "game/bodies/BallKind.h"

namespace fm {

class BombKind : public BallKind {
public:
    BombKind() : BallKind("Bomb", Ball::BallType::Bomb) {}

    bool IsMadeFrom(const std::string& id) const override { return id == "Bomb"; }
    bool HasBlown(const Behaviour& body) const override;
    std::optional<int> ScreenLimit(const std::string& id) const override;
    Task<void> Enter(std::string id) const override;
    void DescribeState(const Behaviour& body, nlohmann::json& entry) const override;
};

}  // namespace fm
