#pragma once
// One contact or trigger event recorded while Box2D steps (or while a fixture leaves the world), kept
// until the world dispatches it. Both sides are held by reference, so a side destroyed in the meantime
// is seen as gone instead of being touched.
#include "engine/Math.h"
#include "engine/Scene.h"

namespace fm {

class Collider2D;

struct PhysicsEvent {
    enum class Kind { ContactBegin, TriggerEnter, TriggerLeave };
    Kind kind = Kind::ContactBegin;
    Ref<Collider2D> a, b;
    int layerA = -1, layerB = -1;
    Vec2 normal;  // from a toward b (contacts only)
    Vec2 point;   // contacts only
};

}  // namespace fm
