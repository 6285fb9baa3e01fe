#pragma once
// A picture in the world at its object's position, rotation and scale, tinted by `color` (alpha too).
// Its size is the picture's natural size (100 units = 1 world unit) unless `size` is set.
// Template fields: picture (art key), color, size [w, h], flipX, flipY, layer, order.
#include <string>

#include "engine/Math.h"
#include "engine/gfx/Drawable.h"
#include "engine/gfx/PictureHolder.h"

namespace fm {

class SpriteRenderer : public Drawable, public PictureHolder {
public:
    void SetPicture(const std::string& key) override { picture_ = key; }
    const std::string& Picture() const override { return picture_; }

    Color color;
    Vec2 size{0, 0};  // world units; {0, 0}: the picture's natural size
    bool flipX = false;
    bool flipY = false;

    void Draw(DrawContext& context) override;
    void ReadFields(JsonReader& fields) override;

private:
    std::string picture_;
};

}  // namespace fm
