#pragma once
// A filled circle or a ring in the world (highlights, range marks). Radius and thickness in world units,
// multiplied by the object's world scale (its x component).
// Template fields: radius, thickness (0: filled), color, layer, order.
#include "engine/Math.h"
#include "engine/gfx/Drawable.h"

namespace fm {

class CircleRenderer : public Drawable {
public:
    float radius = 0.5f;
    float thickness = 0;
    Color color;

    void Draw(DrawContext& context) override;
    void ReadFields(JsonReader& fields) override;
};

}  // namespace fm
