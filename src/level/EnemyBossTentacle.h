#pragma once
// One tentacle of the boss, bound to its lane of the pond. When it surfaces it first moves to a random
// point of its lane and marks it (the danger circle shows where it will come up); attackCD seconds
// later it strikes: every pond body inside the circle dies, and the tentacle rises there, stays up a
// while and sinks. Only the risen tentacle can be hurt, and a hit on it goes to the shared life only.
//
// Template fields: those of EnemyBossObjBase, attackCD, and the links bodyCollider, triggerCollider,
// tipObj (the strike mark), textureObj (its picture) and dangerRange (a BallRangeTigger).
#include "level/EnemyBossObjBase.h"

namespace fm {

class BallRangeTigger;
class CircleCollider2D;

class EnemyBossTentacle : public EnemyBossObjBase {
public:
    CircleCollider2D* bodyCollider = nullptr;
    CircleCollider2D* triggerCollider = nullptr;
    GameObject* tipObj = nullptr;
    GameObject* textureObj = nullptr;
    BallRangeTigger* dangerRange = nullptr;
    bool isAttack = false;
    float attackCD = 1.5f;
    float currentAttackTime = 0;
    Vec2 minPos, maxPos;

    void SetPosRange(Vec2 _minPos, Vec2 _maxPos);
    void Attack();
    // Kills every running body in the danger circle; stops as soon as the boss no longer runs.
    void Bomb();

    void ReadFields(JsonReader& fields) override;
    void Awake() override;

protected:
    void OnInit() override;
    void OnShowUpdate(float dt) override;
    void OnHurt(int damage) override {}
    bool OnCheckIsCanShow() override;
    void OnShow() override;
    void OnHide() override;
    void OnForceHide() override;
    void OnAnimShowStart() override;
    void OnAnimHideAfter() override;
    float GetCdTime() override;
    float GetIdleTime() override;

private:
    void SwitchVisible(bool on);
    void SwitchDangerRange(bool on);
    std::string bodyColliderLink_, triggerColliderLink_, tipObjLink_, textureObjLink_, dangerRangeLink_;
};

}  // namespace fm
