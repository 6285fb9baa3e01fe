#pragma once
// A trigger circle that lists the pond bodies of chosen kinds inside it while it runs: the big
// universal ring's clearing circle, a bomb's or a meteorite's blast, an equipment's reach.
//
// Bodies are listed in order of entry. A body is found on entry from the collider's object or its
// parents, and on leaving from the collider's own object only, so a body's solid colliders belong on
// the object that carries the body. A body given back to the pool drops out of `balls()` at once, even
// before its leave arrives.
//
// Template fields: ballTypes (["Duck", "Bomb", ...]), ballReadyState (default true: only ready bodies).
#include <functional>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/physics/PhysicsListener.h"
#include "game/pond/Ball.h"
#include "game/pond/BallRef.h"

namespace fm {

class BallRangeTigger : public Behaviour, public PhysicsListener {
public:
    using ChangeBallStateCallback = std::function<void(Ball*)>;

    std::vector<Ball::BallType> ballTypes;
    bool ballReadyState = true;
    std::vector<BallRef> ballList;
    bool isRun = false;
    BallRef parentBall;
    ChangeBallStateCallback AddBallCallback;
    ChangeBallStateCallback RemoveBallCallback;

    // The bodies listed now, in order of entry (bodies that went back to the pool are left out).
    std::vector<Ball*> balls() const;

    void StartRun(Ball* ball);
    void StopRun() { isRun = false; }
    void SetRange(float size);
    void OnAddBall(ChangeBallStateCallback callback) { AddBallCallback = std::move(callback); }
    void OnRemoveBall(ChangeBallStateCallback callback) { RemoveBallCallback = std::move(callback); }
    void AddBall(Ball* ball);
    void RemoveBall(Ball* ball);
    bool Contains(const Ball* ball) const;

    void ReadFields(JsonReader& fields) override;
    void OnTriggerEnter2D(const Trigger2D& trigger) override;
    void OnTriggerLeave2D(const Trigger2D& trigger) override;

private:
    bool Collects(Ball::BallType type) const;
};

}  // namespace fm
