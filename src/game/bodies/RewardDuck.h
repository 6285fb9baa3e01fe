#pragma once
// One falling duck of the combo reward. A tap on it is a reward point; one that falls out of the pond
// is gone without points.
#include "engine/Behaviour.h"
#include "engine/Task.h"

namespace fm {

class SwapAnimator;
class GameObject;

class RewardDuck : public Behaviour {
public:
    GameObject* duckImg = nullptr;
    float moveSpeed = 4.0f;
    SwapAnimator* duckAnim = nullptr;
    bool isRun = false;
    bool isMerge = false;

    void ReadFields(JsonReader& fields) override;
    void Awake() override;
    void Update(float dt) override;

    void Init();
    void Remove();
    void StartRun() { isRun = true; }
    void StopRun() { isRun = false; }
    void Merge() { isMerge = true; }

private:
    Task<void> SetAnim(int look);
};

}  // namespace fm
