/*
 * Takes a body from BallControl, places it and starts it, in a fixed order: position, then Init,
 * then StartRun. Creation is awaited and may yield null, in which case nothing is placed. The
 * entry methods differ in where the body goes and in what is done beyond that, such as ToReady for
 * a placed body or InitEquip for equipment.
 */
#include "game/control/BodyFactory.h"

#include "engine/GameObject.h"
#include "game/bodies/EquipBall.h"
#include "game/bodies/RingBall.h"
#include "game/control/GameControl.h"
#include "game/pond/BallControl.h"
#include "game/pond/BirthPointControl.h"
#include "game/pond/WallControl.h"

namespace fm {

Task<Ball*> BodyFactory::ThrownIn(std::string id, Ball::BallType ballType) {
    Ball* ball = co_await BallControl::Instance()->CreateBall(id, ballType, GameControl::Instance()->BallContainer());
    if (!ball) co_return nullptr;  // the registry logged why
    ThrowIn(ball);
    co_return ball;
}

void BodyFactory::ThrowIn(Ball* ball) {
    int angle = 0;
    // GetPosAndAngle returns the point and fills in the angle, which Init then needs.
    Vec2 p = BirthPointControl::Instance()->GetPosAndAngle(angle);
    ball->gameObject()->SetWorldPosition(p);
    ball->Init(angle);
    ball->StartRun();
    if (auto* ring = dynamic_cast<RingBall*>(ball)) {
        // A ring flies in at double size; over the top or bottom edge it comes from farther off screen.
        WallControl* walls = WallControl::Instance();
        bool beyondEnds = p.y > walls->TopWallPos().y || p.y < walls->DownWallPos().y;
        ring->InitScale(2, beyondEnds ? 0.8f : 1.0f);
    }
}

Task<void> BodyFactory::Placed(std::string id, Ball::BallType ballType, Vec2 initPos, int initAngle, bool keepInside) {
    Ball* ball = co_await BallControl::Instance()->CreateBall(id, ballType, GameControl::Instance()->BallContainer());
    if (!ball) co_return;
    WallControl* walls = WallControl::Instance();
    // The body is moved only when its circle does not fit at the requested point. The new place is
    // asked for with 1.2 times the radius, 0.6 for a radius of 0.5, a wider margin than the test
    // uses.
    if (keepInside && !walls->IsInWall(initPos, ball->Radius()))
        initPos = walls->GetCloseWallPos(initPos, ball->Radius() * 1.2f);
    ball->gameObject()->SetWorldPosition(initPos);
    ball->Init(initAngle);
    ball->StartRun();
    ball->ToReady();
}

Task<void> BodyFactory::Equip(std::string id, int level) {
    EquipBall* equip = co_await BallControl::Instance()->Create<EquipBall>(id, GameControl::Instance()->BallContainer());
    if (!equip) co_return;
    equip->gameObject()->SetWorldPosition(WallControl::Instance()->GetRandomInWallPoint());
    equip->Init(0);
    equip->InitEquip(id, level);
    equip->StartRun();
}

}  // namespace fm
