/*
 * Draws a circle, ring or partial ring at its object's place, turning world sizes into pixels with
 * the object's scale and the camera's pixels per unit.
 */
#include "engine/gfx/CircleRenderer.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/JsonReader.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/Graphics.h"

namespace fm {

void CircleRenderer::ReadFields(JsonReader& fields) {
    Drawable::ReadFields(fields);
    radius = fields.Float("radius", radius);
    thickness = fields.Float("thickness", thickness);
    fill = fields.Float("fill", fill);
    color = fields.Colour("color", color);
}

void CircleRenderer::Draw(DrawContext& context) {
    // A mirrored object has a negative x scale; the radius must stay positive.
    float scale = std::fabs(Object().WorldScale().x);
    float ppu = context.camera.PixelsPerUnit();
    Vec2 c = context.camera.WorldToScreen(Object().WorldPosition());
    // Only a ring can be partial: with thickness 0, fill is ignored and the whole disc is drawn.
    if (fill < 1 && thickness > 0) context.graphics.DrawArc(c, radius * scale * ppu, thickness * scale * ppu, fill, color);
    else context.graphics.DrawCircle(c, radius * scale * ppu, thickness * scale * ppu, color);
}

}  // namespace fm
