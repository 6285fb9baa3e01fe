#pragma once
// Implemented by behaviours that want to hear about their colliders' contacts. A behaviour derives from
// Behaviour and from PhysicsListener; it is told about every collider on its own object and, when its
// object carries the Rigidbody2D, about the colliders of that body on child objects too.
//
// Calls arrive in PhysicsWorld::DispatchPhysicsEvents, after the step, so a handler may create, move,
// disable or destroy anything. The pointers in the event are valid for the call only; keep a Ref.
#include "engine/Handle.h"
#include "engine/Math.h"

namespace fm {

class Collider2D;

// Two solid (non-trigger) colliders began to touch.
struct Contact2D {
    Collider2D* collider = nullptr;  // the listener's own collider
    Collider2D* other = nullptr;
    int otherLayer = -1;
    Vec2 normal;  // unit vector from `collider` toward `other`
    Vec2 point;   // world point of the contact
};

// A trigger (sensor) collider and another collider began or stopped overlapping. A leave also comes
// when either collider is switched off, its object deactivated or destroyed; if `other` was destroyed,
// `other` is null and `otherObject` still names the object it was on, so lists can drop it.
struct Trigger2D {
    Collider2D* collider = nullptr;  // the listener's own collider
    Collider2D* other = nullptr;
    ObjectHandle otherObject;
    int otherLayer = -1;
};

class PhysicsListener {
public:
    virtual ~PhysicsListener() = default;
    virtual void OnContactBegin2D(const Contact2D& contact) {}
    virtual void OnTriggerEnter2D(const Trigger2D& trigger) {}
    virtual void OnTriggerLeave2D(const Trigger2D& trigger) {}
};

}  // namespace fm
