#include "game/bodies/BallKind.h"

#include <nlohmann/json.hpp>

#include "engine/GameObject.h"
#include "game/control/BodyFactory.h"
#include "game/control/GameControl.h"
#include "game/pond/BallControl.h"

namespace fm {

// The registry lists only bodies of the kind's own type, and every such type derives from Ball first.
void BallKind::Remove(Behaviour& body) const { AsBall(body).Remove(); }
void BallKind::StartRun(Behaviour& body) const { AsBall(body).StartRun(); }
void BallKind::StopRun(Behaviour& body) const { AsBall(body).StopRun(); }
void BallKind::ComboClear(Behaviour& body) const { GameControl::Instance()->ClearBall(&AsBall(body)); }

Task<void> BallKind::Enter(std::string id) const { co_await BodyFactory::ThrownIn(std::move(id), type_); }

Task<void> BallKind::SpawnAt(std::string id, Vec2 world) const {
    Ball* ball = co_await BallControl::Instance()->CreateBall(id, type_, GameControl::Instance()->BallContainer());
    if (!ball) co_return;  // the registry logged why
    ball->gameObject()->SetWorldPosition(world);
    ball->Init(0);
    ball->StartRun();
    ball->ToReady();
}

void BallKind::DescribeState(const Behaviour& body, nlohmann::json& entry) const {
    const Ball& ball = AsBall(body);
    Vec2 p = ball.Position();
    entry = {{"kind", name_},         {"id", ball.id},           {"level", ball.Level()},
             {"pos", {p.x, p.y}},     {"ready", ball.IsReady()}, {"selected", ball.IsSelect()}};
}

}  // namespace fm
