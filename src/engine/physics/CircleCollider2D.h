#pragma once
// A circle collider. The radius is in the object's local units; with an uneven scale the larger
// scale component counts. Template fields: those of Collider2D plus "radius" (default 0.5).
#include "engine/physics/Collider2D.h"

namespace fm {

class CircleCollider2D : public Collider2D {
public:
    // The pond is 16 units tall: no body comes near these, and beyond them Box2D's searches never end.
    static constexpr float kMaxRadius = 100.0f;
    static constexpr float kMaxWorldRadius = 1000.0f;

    float Radius() const { return radius_; }
    void SetRadius(float radius);

    void ReadFields(JsonReader& fields) override;

protected:
    std::unique_ptr<b2Shape> MakeShape(const ShapeFrame& frame) const override;

private:
    float radius_ = 0.5f;
};

}  // namespace fm
