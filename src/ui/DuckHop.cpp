/*
 * Plays a pooled hop effect: Play places and resets the object, Update moves, swells and fades it
 * by elapsed time, and the last frame pushes it back to the ObjectPool.
 */
#include "ui/DuckHop.h"

#include <algorithm>
#include <cmath>

#include "data/ObjectPool.h"
#include "engine/GameObject.h"
#include "engine/JsonReader.h"
#include "engine/gfx/SpriteRenderer.h"

namespace fm {

void DuckHop::ReadFields(JsonReader& fields) {
    duration = fields.Float("duration", duration);
    height = fields.Float("height", height);
    // Update divides by duration, so zero is refused here.
    if (duration <= 0) fields.Fail("duration", "must be above 0");
}

void DuckHop::Awake() { sprite_ = gameObject()->GetBehaviour<SpriteRenderer>(); }

void DuckHop::Play(const std::string& picture, Vec2 size, Vec2 from) {
    from_ = from;
    time_ = 0;
    running_ = true;
    if (sprite_) {
        sprite_->SetPicture(picture);
        sprite_->size = size;
        sprite_->color = {1, 1, 1, 1};
    }
    gameObject()->SetWorldPosition(from);
    gameObject()->localScale = {1, 1};
}

void DuckHop::Update(float dt) {
    if (!running_) return;
    time_ += dt;
    float t = std::min(1.0f, time_ / duration);
    // The sine covers only 0.8 of a half turn: it peaks at t = 0.625 and ends at about 0.59 of the
    // height, so the duck vanishes still in the air.
    gameObject()->SetWorldPosition({from_.x, from_.y + height * std::sin(t * kPi * 0.8f)});
    float swell = 1 + 0.15f * t;
    gameObject()->localScale = {swell, swell};
    // Opaque up to 0.6, then a straight fade: t = 0.8 gives alpha 0.5.
    if (sprite_) sprite_->color.a = t < 0.6f ? 1 : 1 - (t - 0.6f) / 0.4f;
    if (t >= 1) {
        running_ = false;
        ObjectPool::Instance()->push(gameObject());
    }
}

}  // namespace fm
