#pragma once
// A Box2D body for its object. While enabled and active the body is in the world; deactivating the
// object (pooling) takes it out and reactivating brings it back where the object then stands.
//
// The object and the body follow each other: before each step a body whose object was moved by the
// game is placed there; after the step the object takes the body's position and rotation.
// Velocities are world units per second and degrees per second; nothing slows them down.
//
// Template fields: "bodyType" ("Dynamic" (default), "Kinematic" or "Static"), "fixedRotation"
// (default false).
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Math.h"

class b2Body;

namespace fm {

class Collider2D;
class PhysicsWorld;

class Rigidbody2D : public Behaviour {
public:
    enum class BodyType { Dynamic, Kinematic, Static };

    ~Rigidbody2D() override;

    BodyType GetBodyType() const { return bodyType_; }
    void SetBodyType(BodyType type);
    bool FixedRotation() const { return fixedRotation_; }
    void SetFixedRotation(bool fixed);

    Vec2 Velocity() const;
    void SetVelocity(Vec2 velocity);
    float AngularVelocity() const;  // degrees per second, counter-clockwise
    void SetAngularVelocity(float degreesPerSecond);

    // Places the object and the body at once, so queries see the new place before the next step.
    void SetPosition(Vec2 worldPosition);

    // Null until the body exists (it needs a physics world).
    b2Body* Body() const { return body_; }
    bool IsInWorld() const;

    void ReadFields(JsonReader& fields) override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class Collider2D;
    friend class PhysicsWorld;

    b2Body* EnsureBody();
    void DestroyBody();
    void Attach(Collider2D* collider);
    void Detach(Collider2D* collider);
    // Colliders below this body that sit elsewhere (on a farther body or their own) move onto it.
    void AdoptColliders(GameObject* object);
    void SyncBeforeStep();
    void SyncAfterStep();
    void PlaceBodyAtObject();
    // Tells the world that its next step must run (see PhysicsWorld::AtRest).
    void Disturb();
    // Box2D weighs the fixtures it has; colliders kept for point queries only weigh as their fixtures
    // did (summed in Box2D's order), so that bodies push each other as before. After any change of
    // the body's colliders.
    void KeepMass();

    BodyType bodyType_ = BodyType::Dynamic;
    bool fixedRotation_ = false;
    Vec2 velocity_;             // kept while there is no body
    float angularVelocity_ = 0; // degrees per second, likewise

    PhysicsWorld* world_ = nullptr;
    b2Body* body_ = nullptr;
    std::vector<Collider2D*> colliders_;  // colliders whose fixtures sit on this body
    Vec2 syncedPosition_;
    float syncedRotation_ = 0;
    int worldIndex_ = -1;
};

}  // namespace fm
