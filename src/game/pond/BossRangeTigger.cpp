/*
 * Turns physics enter and leave events into a list of the boss parts in range. Both events end in
 * AddBall or RemoveBall, which change the list first and then call the owner's callback, so a
 * callback already sees the new state. While isRun is false the events change nothing.
 */
#include "game/pond/BossRangeTigger.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "game/pond/BossPart.h"

namespace fm {

std::vector<BossPart*> BossRangeTigger::balls() const {
    std::vector<BossPart*> live;
    for (const auto& ref : ballList)
        if (BossPart* p = ref.Get(); p && p->gameObject()->ActiveInHierarchy()) live.push_back(p);
    return live;
}

void BossRangeTigger::SetRange(float size) { Object().localScale = {size, size}; }

// Parts left from an earlier run are dropped without RemoveBallCallback.
void BossRangeTigger::StartRun() {
    ballList.clear();
    isRun = true;
}

bool BossRangeTigger::Contains(const BossPart* part) const {
    return std::any_of(ballList.begin(), ballList.end(), [part](const auto& r) { return r.Get() == part; });
}

void BossRangeTigger::AddBall(BossPart* part) {
    // Emptied references are swept here, so they do not pile up over a long run.
    std::erase_if(ballList, [](const auto& r) { return !r.Get(); });
    ballList.emplace_back(part);
    if (AddBallCallback) AddBallCallback(part);
}

void BossRangeTigger::RemoveBall(BossPart* part) {
    std::erase_if(ballList, [part](const auto& r) { return !r.Get() || r.Get() == part; });
    if (RemoveBallCallback) RemoveBallCallback(part);
}

void BossRangeTigger::OnTriggerEnter2D(const Trigger2D& trigger) {
    if (!isRun || !trigger.other) return;
    BossPart* part = nullptr;
    for (GameObject* o = &trigger.other->Object(); o && !part; o = o->Parent()) part = o->GetBehaviour<BossPart>();
    // A part with several colliders can enter repeatedly; only the first entry lists it.
    if (!part || Contains(part)) return;
    AddBall(part);
}

void BossRangeTigger::OnTriggerLeave2D(const Trigger2D& trigger) {
    if (!isRun || !trigger.other) return;
    auto* part = trigger.other->Object().GetBehaviour<BossPart>();
    if (!part || !Contains(part)) return;
    RemoveBall(part);
}

}  // namespace fm
