#pragma once
// The common part of the kinds whose bodies are Balls (ducks, rings, bombs, equipment): removal, start
// and stop through the Ball's own calls, the combo reward's clearing with a puff of smoke, coming into
// the game thrown in from outside a wall, the control protocol's spawn made ready at a point, and the
// state entry every Ball has (kind, id, level, pos, ready, selected) in the state's "bodies".
#include "game/pond/BodyKind.h"

namespace fm {

class BallKind : public BodyKind {
public:
    BallKind(const char* name, Ball::BallType type) : name_(name), type_(type) {}

    const char* Name() const override { return name_; }
    std::optional<Ball::BallType> Type() const override { return type_; }

    void Remove(Behaviour& body) const override;
    void StartRun(Behaviour& body) const override;
    void StopRun(Behaviour& body) const override;
    void ComboClear(Behaviour& body) const override;

    Task<void> Enter(std::string id) const override;
    Task<void> SpawnAt(std::string id, Vec2 world) const override;

    const char* StateList() const override { return "bodies"; }
    void DescribeState(const Behaviour& body, nlohmann::json& entry) const override;

protected:
    static Ball& AsBall(Behaviour& body) { return static_cast<Ball&>(body); }
    static const Ball& AsBall(const Behaviour& body) { return static_cast<const Ball&>(body); }

private:
    const char* name_;
    Ball::BallType type_;
};

}  // namespace fm
