#pragma once
// The surfacing motion of one boss part: its picture (animObj) rises from hidePos to showPos and sinks
// back, in local y only. On the way the picture also grows and clears, so from above it reads as
// coming up out of deep water. A rise asked for while sinking reverses from where it is, and back.
//
// Template fields: animObj (link), showPos, hidePos, showSpeed, hideSpeed (units a second).
#include <cstdint>
#include <string>

#include "engine/Behaviour.h"
#include "engine/Math.h"

namespace fm {

class EnemyBossObjBase;

class EnemyBossAnim : public Behaviour {
public:
    GameObject* animObj = nullptr;
    Vec2 showPos{0, 0};
    Vec2 hidePos{0, -0.8f};
    float showSpeed = 1.6f;
    float hideSpeed = 1.2f;
    bool isShow = false;
    EnemyBossObjBase* parent = nullptr;
    // 0 still, 1 rising, -1 sinking.
    int32_t state = 0;
    float currentTimeScale = 1;

    void Init(EnemyBossObjBase* obj);
    void PlayShow();
    void ShowStart();
    void ShowAfter();
    void PlayHide();
    void HideStart();
    void HideAfter();
    void SetPos(Vec2 pos);
    void UpdateTimeScale(float v) { currentTimeScale = v; }

    void ReadFields(JsonReader& fields) override;
    void Awake() override;
    void Update(float dt) override;

private:
    std::string animObjLink_;
};

}  // namespace fm
