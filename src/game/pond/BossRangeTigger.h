#pragma once
// The trigger circle with which rings and equipment find the boss parts near them. While it runs it
// lists each part once, in order of entry: found on entry from the collider's object or its parents,
// on leaving from the collider's own object. A part given back to the pool drops out of balls() at once.
#include <functional>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Scene.h"
#include "engine/physics/PhysicsListener.h"

namespace fm {

class BossPart;

class BossRangeTigger : public Behaviour, public PhysicsListener {
public:
    using ChangeBallStateCallback = std::function<void(BossPart*)>;

    std::vector<Ref<BossPart>> ballList;
    bool isRun = false;
    ChangeBallStateCallback AddBallCallback;
    ChangeBallStateCallback RemoveBallCallback;

    // The parts listed now, in order of entry.
    std::vector<BossPart*> balls() const;
    void SetRange(float size);
    void StartRun();
    void StopRun() { isRun = false; }
    void AddBall(BossPart* part);
    void RemoveBall(BossPart* part);
    void OnAddBall(ChangeBallStateCallback callback) { AddBallCallback = std::move(callback); }
    void OnRemoveBall(ChangeBallStateCallback callback) { RemoveBallCallback = std::move(callback); }

    void OnTriggerEnter2D(const Trigger2D& trigger) override;
    void OnTriggerLeave2D(const Trigger2D& trigger) override;

private:
    bool Contains(const BossPart* part) const;
};

}  // namespace fm
