/*
 * Supplies the box shape for Collider2D: the size is checked where it is set or read, and
 * MakeShape turns it into a Box2D polygon in the body's frame.
 */
#include "engine/physics/BoxCollider2D.h"

#include <box2d/b2_polygon_shape.h>

#include <algorithm>

#include "engine/JsonReader.h"
#include "engine/Log.h"

namespace fm {

void BoxCollider2D::SetSize(Vec2 size) {
    // Written as a negation so that NaN is refused too.
    if (!(size.x > 0 && size.y > 0)) {
        Log::Error("BoxCollider2D: size must be above 0, got ({}, {})", size.x, size.y);
        return;
    }
    size_ = size;
    RefreshShape();
}

void BoxCollider2D::ReadFields(JsonReader& fields) {
    Collider2D::ReadFields(fields);
    size_ = fields.Vector2("size", {1, 1});
    if (!(size_.x > 0 && size_.y > 0)) fields.Fail("size", "both sides must be above 0");
}

std::unique_ptr<b2Shape> BoxCollider2D::MakeShape(const ShapeFrame& frame) const {
    auto box = std::make_unique<b2PolygonShape>();
    // SetAsBox takes half sides: a width of 4 at scale 0.5 gives hx = 1. The floor keeps a zero
    // scale from giving a box without area.
    float hx = std::max(size_.x * frame.scale.x * 0.5f, 0.001f);
    float hy = std::max(size_.y * frame.scale.y * 0.5f, 0.001f);
    box->SetAsBox(hx, hy, {frame.centre.x, frame.centre.y}, frame.angle);
    return box;
}

}  // namespace fm
