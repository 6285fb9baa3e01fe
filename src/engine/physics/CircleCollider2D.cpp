#include "engine/physics/CircleCollider2D.h"

#include <box2d/b2_circle_shape.h>

#include <algorithm>

#include "engine/JsonReader.h"
#include "engine/Log.h"

namespace fm {

void CircleCollider2D::SetRadius(float radius) {
    if (!(radius > 0)) {
        Log::Error("CircleCollider2D: radius must be above 0, got {}", radius);
        return;
    }
    radius_ = radius;
    RefreshShape();
}

void CircleCollider2D::ReadFields(JsonReader& fields) {
    Collider2D::ReadFields(fields);
    radius_ = fields.Float("radius", 0.5f);
    if (!(radius_ > 0)) fields.Fail("radius", "must be above 0");
}

std::unique_ptr<b2Shape> CircleCollider2D::MakeShape(const ShapeFrame& frame) const {
    auto circle = std::make_unique<b2CircleShape>();
    circle->m_p.Set(frame.centre.x, frame.centre.y);
    // Box2D needs a radius above its slop; a zero scale (a hidden, shrunk object) must not break it.
    circle->m_radius = std::max(radius_ * std::max(frame.scale.x, frame.scale.y), 0.001f);
    return circle;
}

}  // namespace fm
