#pragma once
// A bullet fired by an equipment. It flies straight from where it was fired toward its aim, stops at the
// first body or boss part it may hit (not only the one it was aimed at), acts on it and vanishes; one
// that leaves the walls vanishes without effect. A bullet aimed at a boss part carries the equipment's
// level in its damage (2 x level + 1); one aimed at a duck does 1 to a boss part in its way.
//
// The bullet's object carries a Rigidbody2D and a trigger circle on the "Land" layer, which meets pond
// bodies and boss parts. Template fields: moveSpeed (units a second), radius, picture (link of the
// object turned to the flight direction; none: the bullet's own object).
#include <cstdint>
#include <string>

#include "engine/Behaviour.h"
#include "engine/Math.h"
#include "engine/physics/PhysicsListener.h"

namespace fm {

class BossPart;
class GameObject;
class Rigidbody2D;

class BulletBase : public Behaviour, public PhysicsListener {
public:
    float moveSpeed = 8;
    float radius = 0.15f;
    bool isRun = false;
    Vec2 xySpeed;
    int32_t hurtBossDamage = 1;
    GameObject* picture = nullptr;

    void Shoot(Vec2 startPos, Vec2 targetPos, int equipLevel);
    // 1: a target this kind acts on; 2: a boss part; 0: neither, the bullet flies on.
    int CheckTarget(GameObject& object);
    void ShootTarget(GameObject& object) { OnShootTarget(object); }
    void ShootBoss(GameObject& object) { OnShootBoss(object); }
    void ShootEnd();
    // Back to the registry and the pool.
    void Remove();
    static float GetAngle(Vec2 from, Vec2 to);
    void UpdateDirAngle(float angle);

    void ReadFields(JsonReader& fields) override;
    void Awake() override;
    void Update(float dt) override;
    void OnTriggerEnter2D(const Trigger2D& trigger) override;

protected:
    virtual bool OnCheckTarget(GameObject& object) { return false; }
    virtual void OnShootTarget(GameObject& object) {}
    // Hurts the part found on the object or its parents.
    virtual void OnShootBoss(GameObject& object);

    static BossPart* BossPartOf(GameObject& object);

private:
    void ApplyVelocity();

    Rigidbody2D* body_ = nullptr;
    std::string pictureLink_;
};

}  // namespace fm
