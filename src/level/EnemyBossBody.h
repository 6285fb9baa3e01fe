#pragma once
// The boss's body at the pond's centre. It surfaces only while no tentacle is up, and while it is up
// every tentacle stays down (until the last state, when the tentacles are gone for good).
//
// Template fields: those of EnemyBossObjBase, and the links bodyCollider, triggerCollider (circle
// colliders on the "EnemyBoss" layer: the hand finds the first, trigger circles the second) and
// textureObj (its picture).
#include "level/EnemyBossObjBase.h"

namespace fm {

class CircleCollider2D;

class EnemyBossBody : public EnemyBossObjBase {
public:
    CircleCollider2D* bodyCollider = nullptr;
    CircleCollider2D* triggerCollider = nullptr;
    GameObject* textureObj = nullptr;

    void ReadFields(JsonReader& fields) override;
    void Awake() override;

protected:
    void OnInit() override;
    bool OnCheckIsCanShow() override;
    void OnShow() override;
    void OnAnimShowStart() override;
    void OnHide() override;
    void OnAnimHideAfter() override;
    float GetCdTime() override;
    float GetIdleTime() override;

private:
    void SwitchVisible(bool on);
    std::string bodyColliderLink_, triggerColliderLink_, textureObjLink_;
};

}  // namespace fm
