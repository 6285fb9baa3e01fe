#pragma once
// The 2D physics of the pond: a Box2D world without gravity, stepped by the App at a fixed 1/60 s.
// World units are Box2D metres (the camera is 16 units tall).
//
// Box2D only detects and separates: bodies keep the velocity the game gives them (no damping, no
// friction, no bounce) and the game sets a new velocity at every contact. Contacts and trigger
// overlaps found during a step are delivered afterwards, in DispatchPhysicsEvents, to the
// PhysicsListener behaviours of the objects involved; a side destroyed earlier in the same dispatch is
// skipped. Leaves caused by switching a collider off or destroying it wait for the next dispatch.
//
// Install once per App: app.AddModule(std::make_unique<PhysicsWorld>()). Colliders and rigidbodies
// find it through the current App; without it they log an error and stay out of any world.
#include <memory>
#include <string_view>
#include <vector>

#include "engine/EngineModule.h"
#include "engine/Math.h"
#include "engine/physics/PhysicsEventRecorder.h"

class b2World;
struct b2Transform;

namespace fm {

class Collider2D;
class Rigidbody2D;
struct PhysicsEvent;

class PhysicsWorld : public EngineModule {
public:
    PhysicsWorld();
    ~PhysicsWorld() override;

    // The current App's physics world, or null when it has none.
    static PhysicsWorld* Find();

    void StepPhysics(App& app, float dt) override;
    void DispatchPhysicsEvents(App& app) override;

    // Point queries against one layer, seeing colliders as they were placed by the last step (or
    // since switched on). Triggers count. The first hit is Box2D's choice, but on a layer that meets no
    // layer (whose colliders are kept out of Box2D) the one whose centre is nearest; an unknown layer
    // finds nothing. Pointers are valid for the current frame only.
    Collider2D* OverlapPoint(Vec2 worldPoint, int layer) const;
    Collider2D* OverlapPoint(Vec2 worldPoint, std::string_view layerName) const;
    std::vector<Collider2D*> OverlapPointAll(Vec2 worldPoint, int layer) const;
    std::vector<Collider2D*> OverlapPointAll(Vec2 worldPoint, std::string_view layerName) const;

    b2World& World() { return *world_; }
    // Whether the last step moved nothing and reported nothing, and nothing was changed since: the
    // next step would leave the world exactly as it is, so it is skipped (a pond standing still behind
    // a menu costs no stepping).
    bool AtRest() const { return atRest_; }

private:
    friend class Collider2D;
    friend class Rigidbody2D;

    void AddBody(Rigidbody2D* body);
    void RemoveBody(Rigidbody2D* body);
    void AddCollider(Collider2D* collider);
    void RemoveCollider(Collider2D* collider);
    void Deliver(const PhysicsEvent& event);
    std::vector<Collider2D*> QueryPoint(Vec2 point, int layer, bool firstOnly) const;
    // Something the next step must see changed: a body placed, pushed, switched on or off, made or
    // destroyed; a fixture added, removed, reshaped or refiltered.
    void Disturb() { atRest_ = false; }
    // Whether no body has a velocity, so that a step may leave the world as it found it.
    bool NothingMoves() const;
    // After a step that began with NothingMoves: whether it left every body where it was, still, and
    // every contact without an impulse to carry into the next step.
    bool StepLeftWorldAsItWas() const;

    std::unique_ptr<b2World> world_;
    PhysicsEventRecorder recorder_;
    std::vector<Rigidbody2D*> bodies_;       // enabled rigidbodies, synced around each step
    std::vector<Collider2D*> colliders_;     // colliders with a fixture in the world
    bool atRest_ = false;
    std::vector<b2Transform> placesBeforeStep_;  // of every body, in the world's order
};

}  // namespace fm
