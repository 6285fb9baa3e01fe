#pragma once
// A ripple on the pond that slowly spreads and fades, then starts again: the water looks alive without
// drawing much. The picture changes ten times a second, not every frame, so the software renderer
// remakes it seldom. Template fields: period (seconds a ripple lasts), phase (0..1, where in its life it
// starts), maxScale.
#include "engine/Behaviour.h"

namespace fm {

class SpriteRenderer;

class SlowRipple : public Behaviour {
public:
    float period = 5.0f;
    float phase = 0;
    float maxScale = 1.3f;

    void ReadFields(JsonReader& fields) override;
    void Awake() override;
    void Update(float dt) override;

private:
    void Apply();

    SpriteRenderer* sprite_ = nullptr;
    float time_ = 0;
    float sinceApplied_ = 0;
};

}  // namespace fm
