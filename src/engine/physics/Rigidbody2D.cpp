/*
 * Ties a game object to a Box2D body and carries position and rotation both ways around each step.
 * The body is made on demand by EnsureBody, switched on and off by enabling and disabling, and
 * freed by DestroyBody. The setters store a value for a body yet to be made and pass it on to one
 * that exists. syncedPosition_ and syncedRotation_ hold what object and body last agreed on, and a
 * difference from them is how SyncBeforeStep knows the game moved the object. Angles are degrees
 * on this side and radians in Box2D.
 */
#include "engine/physics/Rigidbody2D.h"

#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_shape.h>
#include <box2d/b2_world.h>

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/JsonReader.h"
#include "engine/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"

namespace fm {
namespace {

constexpr float kDegToRad = kPi / 180.0f;
constexpr float kRadToDeg = 180.0f / kPi;
// Differences below this are float noise from the object/body round trip, not a move by the game.
constexpr float kMoveTolerance = 1e-5f;

b2BodyType ToBox2D(Rigidbody2D::BodyType type) {
    switch (type) {
        case Rigidbody2D::BodyType::Kinematic: return b2_kinematicBody;
        case Rigidbody2D::BodyType::Static: return b2_staticBody;
        case Rigidbody2D::BodyType::Dynamic: break;
    }
    // Dynamic breaks out of the switch to this return, so the function returns a value on every
    // path.
    return b2_dynamicBody;
}

bool Moved(Vec2 a, Vec2 b) { return std::fabs(a.x - b.x) > kMoveTolerance || std::fabs(a.y - b.y) > kMoveTolerance; }

}  // namespace

Rigidbody2D::~Rigidbody2D() { DestroyBody(); }

void Rigidbody2D::Disturb() {
    if (world_) world_->Disturb();
}

void Rigidbody2D::KeepMass() {
    // Box2D gives mass to dynamic bodies only and refuses mass changes while the world is locked
    // in a step.
    if (!body_ || body_->GetType() != b2_dynamicBody || world_->World().IsLocked()) return;
    // Without query-only colliders Box2D's own sum already covers everything. An empty list ends
    // here too.
    if (std::none_of(colliders_.begin(), colliders_.end(), [](const Collider2D* c) { return c->ForQueriesOnly(); })) return;
    // b2Body::ResetMassData's sum over its fixture list, newest first (colliders_ is in the order the
    // fixtures were made), with the query-only shapes where their fixtures would be.
    b2MassData total{};
    b2Vec2 centre(0, 0);
    for (auto it = colliders_.rbegin(); it != colliders_.rend(); ++it) {
        const Collider2D* c = *it;
        if (c->density_ == 0) continue;
        b2MassData part;
        if (c->fixture_) c->fixture_->GetMassData(&part);
        else if (c->queryShape_) c->queryShape_->ComputeMass(&part, c->density_);
        else continue;
        total.mass += part.mass;
        // The centre is weighted by mass: mass 1 at x = 0 and mass 3 at x = 4 add up to 12, and
        // dividing by the total of 4 gives x = 3.
        centre += part.mass * part.center;
        // Each part's inertia is about the body's origin, so the values add directly; SetMassData
        // shifts the sum to the centre of mass.
        total.I += part.I;
    }
    if (total.mass > 0) centre *= 1.0f / total.mass;
    total.center = centre;
    body_->SetMassData(&total);
}

void Rigidbody2D::SetBodyType(BodyType type) {
    bodyType_ = type;
    Disturb();
    if (body_) body_->SetType(ToBox2D(type));
}

void Rigidbody2D::SetFixedRotation(bool fixed) {
    fixedRotation_ = fixed;
    Disturb();
    if (body_) body_->SetFixedRotation(fixed);
}

Vec2 Rigidbody2D::Velocity() const {
    // velocity_ is the last value set, not what collisions made of it, so a living body is asked
    // instead.
    if (!body_) return velocity_;
    b2Vec2 v = body_->GetLinearVelocity();
    return {v.x, v.y};
}

void Rigidbody2D::SetVelocity(Vec2 velocity) {
    velocity_ = velocity;
    Disturb();
    if (body_) body_->SetLinearVelocity({velocity.x, velocity.y});
}

float Rigidbody2D::AngularVelocity() const { return body_ ? body_->GetAngularVelocity() * kRadToDeg : angularVelocity_; }

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
    angularVelocity_ = degreesPerSecond;
    Disturb();
    if (body_) body_->SetAngularVelocity(degreesPerSecond * kDegToRad);
}

void Rigidbody2D::SetPosition(Vec2 worldPosition) {
    Object().SetWorldPosition(worldPosition);
    // Box2D forbids SetTransform during a step, so a call from a contact callback moves the object
    // alone.
    if (body_ && !world_->World().IsLocked()) PlaceBodyAtObject();
}

bool Rigidbody2D::IsInWorld() const { return body_ && body_->IsEnabled(); }

void Rigidbody2D::ReadFields(JsonReader& fields) {
    std::string type = fields.String("bodyType", "Dynamic");
    // The names are matched exactly, case included. Any other text is reported and leaves
    // bodyType_ as it was.
    if (type == "Dynamic") bodyType_ = BodyType::Dynamic;
    else if (type == "Kinematic") bodyType_ = BodyType::Kinematic;
    else if (type == "Static") bodyType_ = BodyType::Static;
    else fields.Fail("bodyType", "expected \"Dynamic\", \"Kinematic\" or \"Static\", found \"" + type + "\"");
    fixedRotation_ = fields.Bool("fixedRotation", false);
}

b2Body* Rigidbody2D::EnsureBody() {
    // Repeated calls return the same body, and a body_ that is set implies that world_ is set,
    // which the other methods rely on.
    if (body_) return body_;
    if (!world_) world_ = PhysicsWorld::Find();
    if (!world_) {
        Log::Error("Rigidbody2D on \"{}\": no physics world in this app; the body stays out of the world", Object().Name());
        return nullptr;
    }
    b2BodyDef def;
    def.type = ToBox2D(bodyType_);
    Vec2 p = Object().WorldPosition();
    def.position.Set(p.x, p.y);
    def.angle = Object().WorldRotation() * kDegToRad;
    def.linearVelocity.Set(velocity_.x, velocity_.y);
    def.angularVelocity = angularVelocity_ * kDegToRad;
    def.linearDamping = 0;
    def.angularDamping = 0;
    def.fixedRotation = fixedRotation_;
    // No gravity and no damping: a body keeps its velocity until a collision or the game changes
    // it.
    def.gravityScale = 0;
    // A body made while the component is inactive starts outside the simulation; OnEnable switches
    // it on later.
    def.enabled = IsActiveAndEnabled();
    body_ = world_->World().CreateBody(&def);
    Disturb();
    // Recording the starting place keeps the first SyncBeforeStep from taking it for a move by the
    // game.
    syncedPosition_ = p;
    syncedRotation_ = Object().WorldRotation();
    return body_;
}

// Reached from both OnDestroy and the destructor; the second call finds body_ null and returns.
// The body leaves the world's list first, while body_ is still valid.
void Rigidbody2D::DestroyBody() {
    if (!body_) return;
    if (worldIndex_ >= 0) world_->RemoveBody(this);
    // Box2D takes the fixtures with the body; the colliders must not touch them again.
    for (Collider2D* c : colliders_) c->ForgetFixture();
    colliders_.clear();
    Disturb();
    world_->World().DestroyBody(body_);
    body_ = nullptr;
}

void Rigidbody2D::Attach(Collider2D* collider) {
    // A collider is listed once however often it attaches, otherwise KeepMass would count its mass
    // twice.
    if (std::find(colliders_.begin(), colliders_.end(), collider) == colliders_.end()) colliders_.push_back(collider);
}

void Rigidbody2D::Detach(Collider2D* collider) { colliders_.erase(std::remove(colliders_.begin(), colliders_.end(), collider), colliders_.end()); }

void Rigidbody2D::OnEnable() {
    if (!EnsureBody()) return;
    // The object may have moved while the body was off, so the body is placed before it is enabled
    // and makes no contacts at its old place.
    PlaceBodyAtObject();
    body_->SetEnabled(true);
    Disturb();
    if (worldIndex_ < 0) world_->AddBody(this);
    AdoptColliders(&Object());
}

void Rigidbody2D::OnDisable() {
    if (!body_) return;
    if (worldIndex_ >= 0) world_->RemoveBody(this);
    // Out of the world: its contacts end here, so triggers hear it leave.
    body_->SetEnabled(false);
    Disturb();
}

void Rigidbody2D::OnDestroy() { DestroyBody(); }

void Rigidbody2D::AdoptColliders(GameObject* object) {
    // The starting object passes this test although it has a Rigidbody2D, because that one is this
    // body.
    if (object != &Object() && object->GetBehaviour<Rigidbody2D>()) return;  // a body of its own below us
    for (auto& b : object->Behaviours()) {
        auto* c = BehaviourCast<Collider2D>(b.get());
        if (c && c->IsActiveAndEnabled() && c->AttachedRigidbody() != this) {
            // Leaving and entering again makes the collider look up its body anew, now that this
            // one exists.
            c->LeaveWorld();
            c->EnterWorld();
        }
    }
    for (GameObject* child : object->Children())
        if (!child->IsDestroyed()) AdoptColliders(child);
}

void Rigidbody2D::PlaceBodyAtObject() {
    Vec2 p = Object().WorldPosition();
    float rotation = Object().WorldRotation();
    body_->SetTransform({p.x, p.y}, rotation * kDegToRad);
    Disturb();
    syncedPosition_ = p;
    syncedRotation_ = rotation;
}

void Rigidbody2D::SyncBeforeStep() {
    Vec2 p = Object().WorldPosition();
    float rotation = Object().WorldRotation();
    // Compared with the last agreed place, so a body whose object stayed put is not teleported
    // before each step.
    if (Moved(p, syncedPosition_) || std::fabs(rotation - syncedRotation_) > kMoveTolerance) PlaceBodyAtObject();
}

void Rigidbody2D::SyncAfterStep() {
    if (bodyType_ == BodyType::Static) return;
    b2Vec2 p = body_->GetPosition();
    GameObject& o = Object();
    o.SetWorldPosition({p.x, p.y});
    float rotation = body_->GetAngle() * kRadToDeg;
    if (std::fabs(rotation - syncedRotation_) > kMoveTolerance) {
        // localRotation is relative to the parent: a body at 90 degrees under a parent at 30 gives
        // 60. Below the tolerance it is left alone, so conversion noise does not creep into it.
        o.localRotation = rotation - (o.Parent() ? o.Parent()->WorldRotation() : 0.0f);
    }
    syncedPosition_ = {p.x, p.y};
    syncedRotation_ = rotation;
}

}  // namespace fm
