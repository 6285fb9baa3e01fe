/*
 * Both callbacks find the colliders through the fixtures' user data and append events in the order
 * Box2D reports them. A pair with a sensor gives an enter and later a leave; a solid pair gives
 * one beginning with a normal and a point.
 */
#include "engine/physics/PhysicsEventRecorder.h"

#include <box2d/b2_contact.h>
#include <box2d/b2_fixture.h>

#include "engine/physics/Collider2D.h"

namespace fm {
namespace {

// Every fixture the engine makes carries its collider; a fixture in the world implies a live collider.
Collider2D* ColliderOf(b2Fixture* fixture) { return reinterpret_cast<Collider2D*>(fixture->GetUserData().pointer); }

}  // namespace

void PhysicsEventRecorder::BeginContact(b2Contact* contact) {
    b2Fixture* fa = contact->GetFixtureA();
    b2Fixture* fb = contact->GetFixtureB();
    Collider2D* a = ColliderOf(fa);
    Collider2D* b = ColliderOf(fb);
    if (!a || !b) return;
    PhysicsEvent e;
    e.a.Reset(a);
    e.b.Reset(b);
    // The layer numbers are copied now, so they are still known if a collider is gone or has
    // changed layer when the event is delivered.
    e.layerA = a->Layer();
    e.layerB = b->Layer();
    if (fa->IsSensor() || fb->IsSensor()) {
        e.kind = PhysicsEvent::Kind::TriggerEnter;
    } else {
        e.kind = PhysicsEvent::Kind::ContactBegin;
        // Read for solid pairs only, because Box2D computes no contact points for sensors.
        b2WorldManifold manifold;
        contact->GetWorldManifold(&manifold);
        e.normal = {manifold.normal.x, manifold.normal.y};
        int count = contact->GetManifold()->pointCount;
        Vec2 sum;
        for (int i = 0; i < count; ++i) sum += Vec2{manifold.points[i].x, manifold.points[i].y};
        // The mean of the contact points: (0, 0) and (2, 0) give (1, 0). The check avoids a
        // division by zero.
        e.point = count > 0 ? sum / static_cast<float>(count) : Vec2{};
    }
    events_.push_back(e);
}

void PhysicsEventRecorder::EndContact(b2Contact* contact) {
    b2Fixture* fa = contact->GetFixtureA();
    b2Fixture* fb = contact->GetFixtureB();
    // Only overlaps with a trigger have a leave; solid contacts report their beginning only.
    if (!fa->IsSensor() && !fb->IsSensor()) return;
    Collider2D* a = ColliderOf(fa);
    Collider2D* b = ColliderOf(fb);
    if (!a || !b) return;
    PhysicsEvent e;
    e.kind = PhysicsEvent::Kind::TriggerLeave;
    e.a.Reset(a);
    e.b.Reset(b);
    e.layerA = a->Layer();
    e.layerB = b->Layer();
    events_.push_back(e);
}

}  // namespace fm
