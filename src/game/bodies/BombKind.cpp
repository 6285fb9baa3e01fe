/*
 * Answers the registry's questions about bombs by viewing the body as a BombBall, and tells the
 * mode about a bomb once it has been thrown in.
 */
#include "game/bodies/BombKind.h"

#include <nlohmann/json.hpp>

#include "game/bodies/BombBall.h"
#include "game/control/BodyFactory.h"
#include "game/control/GameConfigData.h"
#include "game/control/GameControl.h"
#include "game/modes/IGameMode.h"
#include "game/pond/PondConfig.h"

namespace fm {
namespace {

const BombBall& AsBomb(const Behaviour& body) { return static_cast<const BombBall&>(body); }

}  // namespace

bool BombKind::HasBlown(const Behaviour& body) const { return AsBomb(body).HasBlown(); }

// An id this kind does not make gets no answer, which differs from a limit of zero.
std::optional<int> BombKind::ScreenLimit(const std::string& id) const {
    if (!IsMadeFrom(id)) return std::nullopt;
    return PondConfig().maxScreenBombTotal;
}

// The id comes by value so the coroutine keeps its own copy across the wait. A null result is not
// announced.
Task<void> BombKind::Enter(std::string id) const {
    Ball* bomb = co_await BodyFactory::ThrownIn(std::move(id), Ball::BallType::Bomb);
    if (bomb) GameControl::Instance()->CurrentMode().OnPondEvent({"AppearBomb", bomb->Position()});
}

void BombKind::DescribeState(const Behaviour& body, nlohmann::json& entry) const {
    BallKind::DescribeState(body, entry);
    const BombBall& bomb = AsBomb(body);
    entry["fuse"] = bomb.CurrentLife();
    entry["defused"] = bomb.IsSafe();
    entry["armed"] = bomb.IsArmed();
}

}  // namespace fm
