#include "engine/physics/CircleCollider2D.h"

#include <box2d/b2_circle_shape.h>

#include <algorithm>

#include "engine/JsonReader.h"
#include "engine/Log.h"

namespace fm {

void CircleCollider2D::SetRadius(float radius) {
    if (!(radius > 0 && radius <= kMaxRadius)) {
        Log::Error("CircleCollider2D: radius must lie above 0 and at most {}, got {}", kMaxRadius, radius);
        return;
    }
    radius_ = radius;
    RefreshShape();
}

void CircleCollider2D::ReadFields(JsonReader& fields) {
    Collider2D::ReadFields(fields);
    radius_ = fields.Float("radius", 0.5f, 0.0f, kMaxRadius);
    if (!(radius_ > 0)) fields.Fail("radius", "must be above 0");
}

std::unique_ptr<b2Shape> CircleCollider2D::MakeShape(const ShapeFrame& frame) const {
    auto circle = std::make_unique<b2CircleShape>();
    circle->m_p.Set(frame.centre.x, frame.centre.y);
    // Box2D needs a radius above its slop; a zero scale (a hidden, shrunk object) must not break it. A huge
    // circle (a huge scale) would make its broad phase search without end, so the world size bounds it.
    circle->m_radius = std::clamp(radius_ * std::max(frame.scale.x, frame.scale.y), 0.001f, kMaxWorldRadius);
    return circle;
}

}  // namespace fm
