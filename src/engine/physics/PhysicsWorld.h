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
    // since switched on). Triggers count. The first hit is Box2D's choice; an unknown layer finds
    // nothing. Pointers are valid for the current frame only.
    Collider2D* OverlapPoint(Vec2 worldPoint, int layer) const;
    Collider2D* OverlapPoint(Vec2 worldPoint, std::string_view layerName) const;
    std::vector<Collider2D*> OverlapPointAll(Vec2 worldPoint, int layer) const;
    std::vector<Collider2D*> OverlapPointAll(Vec2 worldPoint, std::string_view layerName) const;

    b2World& World() { return *world_; }

private:
    friend class Collider2D;
    friend class Rigidbody2D;

    void AddBody(Rigidbody2D* body);
    void RemoveBody(Rigidbody2D* body);
    void AddCollider(Collider2D* collider);
    void RemoveCollider(Collider2D* collider);
    void Deliver(const PhysicsEvent& event);

    std::unique_ptr<b2World> world_;
    PhysicsEventRecorder recorder_;
    std::vector<Rigidbody2D*> bodies_;       // enabled rigidbodies, synced around each step
    std::vector<Collider2D*> colliders_;     // colliders with a fixture in the world
};

}  // namespace fm
