#pragma once
// A filled circle or a ring in the world (highlights, range marks). Radius and thickness in world units,
// multiplied by the object's world scale (its x component).
// A ring may show only a share of itself (`fill` below 1: from the top, clockwise), as a gauge.
// Template fields: radius, thickness (0: filled), fill, color, layer, order.
#include "engine/Math.h"
#include "engine/gfx/Drawable.h"

namespace fm {

class CircleRenderer : public Drawable {
public:
    float radius = 0.5f;
    float thickness = 0;
    float fill = 1;
    Color color;

    void Draw(DrawContext& context) override;
    void ReadFields(JsonReader& fields) override;
};

}  // namespace fm
