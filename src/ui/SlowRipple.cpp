/*
 * Turns elapsed time into a place in the ripple's life, and from that sets scale and opacity.
 * Update gathers frame times and calls Apply once kStep has passed.
 */
#include "ui/SlowRipple.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/JsonReader.h"
#include "engine/Math.h"
#include "engine/gfx/SpriteRenderer.h"

namespace fm {
namespace {

constexpr float kStep = 0.1f;  // seconds between two looks

}  // namespace

void SlowRipple::ReadFields(JsonReader& fields) {
    period = fields.Float("period", period);
    phase = fields.Float("phase", phase);
    maxScale = fields.Float("maxScale", maxScale);
    if (period <= 0) fields.Fail("period", "must be above 0");
}

void SlowRipple::Awake() {
    sprite_ = gameObject()->GetBehaviour<SpriteRenderer>();
    Apply();
}

void SlowRipple::Update(float dt) {
    time_ += dt;
    sinceApplied_ += dt;
    if (sinceApplied_ < kStep) return;
    // The remainder is dropped, but time_ keeps every dt, so only the moment of a redraw shifts,
    // not the ripple's speed.
    sinceApplied_ = 0;
    Apply();
}

void SlowRipple::Apply() {
    // With period 5, phase 0.5 and time 1, u is 0.7, giving a scale of 1.03 at maxScale 1.3.
    float u = std::fmod(time_ / period + phase, 1.0f);
    float scale = 0.4f + (maxScale - 0.4f) * u;
    gameObject()->localScale = {scale, scale};
    if (sprite_) sprite_->color.a = 0.55f * std::sin(u * kPi);  // in and out softly
}

}  // namespace fm
