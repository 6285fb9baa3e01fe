/*
 * Keeps a list of the bodies that overlap a trigger, fed by physics enter and leave events and
 * gated by isRun. An enter event is resolved to a body, filtered by owner, readiness, kind and
 * duplicates, then stored and announced by AddBall; a leave event goes through RemoveBall.
 * StartRun empties the list, so a body whose enter came earlier is listed only after another enter
 * event.
 */
#include "game/pond/BallRangeTigger.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/JsonReader.h"
#include "engine/physics/Collider2D.h"

namespace fm {
namespace {

Ball::BallType ParseType(const JsonReader& fields, const std::string& name) {
    if (name == "Duck") return Ball::BallType::Duck;
    if (name == "Ring") return Ball::BallType::Ring;
    if (name == "Bomb") return Ball::BallType::Bomb;
    if (name == "Equip") return Ball::BallType::Equip;
    // No value is returned past this point, so the function relies on Fail not coming back.
    fields.Fail("ballTypes", "unknown body kind \"" + name + "\"");
}

}  // namespace

void BallRangeTigger::ReadFields(JsonReader& fields) {
    if (fields.Has("ballTypes")) {
        // Names from the template replace the kinds set so far instead of adding to them.
        ballTypes.clear();
        for (const std::string& name : fields.StringArray("ballTypes")) ballTypes.push_back(ParseType(fields, name));
    }
    ballReadyState = fields.Bool("ballReadyState", ballReadyState);
}

std::vector<Ball*> BallRangeTigger::balls() const {
    std::vector<Ball*> live;
    for (const BallRef& ref : ballList)
        if (Ball* b = ref.Get()) live.push_back(b);
    return live;
}

void BallRangeTigger::StartRun(Ball* ball) {
    // This body is never collected by the events; with null, no body is excluded.
    parentBall.Reset(ball);
    ballList.clear();
    isRun = true;
}

void BallRangeTigger::SetRange(float size) { Object().localScale = {size, size}; }

bool BallRangeTigger::Collects(Ball::BallType type) const {
    return std::find(ballTypes.begin(), ballTypes.end(), type) != ballTypes.end();
}

bool BallRangeTigger::Contains(const Ball* ball) const {
    return std::any_of(ballList.begin(), ballList.end(), [ball](const BallRef& r) { return r.Is(ball); });
}

void BallRangeTigger::AddBall(Ball* ball) {
    // Entries of bodies that went back to the pool are dropped on the way.
    std::erase_if(ballList, [](const BallRef& r) { return !r; });
    ballList.emplace_back(ball);
    if (AddBallCallback) AddBallCallback(ball);
}

void BallRangeTigger::RemoveBall(Ball* ball) {
    std::erase_if(ballList, [ball](const BallRef& r) { return !r || r.Is(ball); });
    if (RemoveBallCallback) RemoveBallCallback(ball);
}

void BallRangeTigger::OnTriggerEnter2D(const Trigger2D& trigger) {
    if (!isRun || !trigger.other) return;
    Ball* b = nullptr;
    for (GameObject* o = &trigger.other->Object(); o && !b; o = o->Parent()) b = o->GetBehaviour<Ball>();
    if (!b || parentBall.Is(b)) return;
    // Readiness is tested on entry only; a body that turns ready while inside needs a new enter
    // event.
    if (ballReadyState && !b->IsReady()) return;
    if (!Collects(b->Type()) || Contains(b)) return;
    AddBall(b);
}

void BallRangeTigger::OnTriggerLeave2D(const Trigger2D& trigger) {
    if (!isRun || !trigger.other) return;
    Ball* b = trigger.other->Object().GetBehaviour<Ball>();
    if (!b || parentBall.Is(b) || !Contains(b)) return;
    RemoveBall(b);
}

}  // namespace fm
