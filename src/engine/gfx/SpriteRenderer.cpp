#include "engine/gfx/SpriteRenderer.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/JsonReader.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/Graphics.h"

namespace fm {

void SpriteRenderer::ReadFields(JsonReader& fields) {
    Drawable::ReadFields(fields);
    picture_ = fields.String("picture", picture_);
    color = fields.Colour("color", color);
    size = fields.Vector2("size", size);
    flipX = fields.Bool("flipX", flipX);
    flipY = fields.Bool("flipY", flipY);
}

void SpriteRenderer::Draw(DrawContext& context) {
    if (picture_.empty() || color.a <= 0) return;
    const Texture* t = context.graphics.Textures().Get(picture_, context.worldPixelScale);
    if (!t) return;
    const GameObject& o = Object();
    Vec2 scale = o.WorldScale();
    Vec2 worldSize = (size.x > 0 && size.y > 0) ? size
                                                : Vec2{t->naturalWidth / kNaturalUnitsPerWorldUnit, t->naturalHeight / kNaturalUnitsPerWorldUnit};
    float ppu = context.camera.PixelsPerUnit();
    float w = worldSize.x * std::fabs(scale.x) * ppu;
    float h = worldSize.y * std::fabs(scale.y) * ppu;
    if (w <= 0 || h <= 0) return;
    Vec2 c = context.camera.WorldToScreen(o.WorldPosition());
    SDL_FRect dst{c.x - w / 2, c.y - h / 2, w, h};
    // Skip what lies wholly off screen; a rotated picture fits in a circle of its half diagonal.
    float reach = std::sqrt(w * w + h * h) / 2;
    if (c.x + reach < 0 || c.y + reach < 0 || c.x - reach > context.graphics.Width() || c.y - reach > context.graphics.Height()) return;
    // World rotation is counter-clockwise; the screen's y points down, so SDL's angle is its negative.
    context.graphics.DrawTexture(*t, dst, -o.WorldRotation(), flipX != (scale.x < 0), flipY != (scale.y < 0), color);
}

}  // namespace fm
