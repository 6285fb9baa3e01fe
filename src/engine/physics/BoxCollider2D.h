#pragma once
// A box collider (the pond walls). The size is the full width and height in the object's local units.
// Template fields: those of Collider2D plus "size" ([w, h], default [1, 1]).
#include "engine/physics/Collider2D.h"

namespace fm {

class BoxCollider2D : public Collider2D {
public:
    Vec2 Size() const { return size_; }
    void SetSize(Vec2 size);

    void ReadFields(JsonReader& fields) override;

protected:
    std::unique_ptr<b2Shape> MakeShape(const ShapeFrame& frame) const override;

private:
    Vec2 size_{1, 1};
};

}  // namespace fm
