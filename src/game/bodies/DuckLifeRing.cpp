#include "game/bodies/DuckLifeRing.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/gfx/CircleRenderer.h"
#include "game/bodies/DuckBall.h"

namespace fm {
namespace {

// The ring's colour for each danger stage (0 calm .. 3 going under).
const Color kStageColours[] = {{0.36f, 0.85f, 0.42f, 0.95f}, {1.0f, 0.85f, 0.2f, 0.95f}, {1.0f, 0.55f, 0.2f, 1}, {0.95f, 0.2f, 0.2f, 1}};
// The last stage pulses about twice a second, by this share of the radius.
constexpr float kPulseSpeed = 12.0f;
constexpr float kPulseShare = 0.08f;

}  // namespace

void DuckLifeRing::Awake() {
    GameObject* parent = gameObject()->Parent();
    duck_ = parent ? parent->GetBehaviour<DuckBall>() : nullptr;
    ring_ = gameObject()->GetBehaviour<CircleRenderer>();
    if (ring_) baseRadius_ = ring_->radius;
}

void DuckLifeRing::Update(float dt) {
    if (!duck_ || !ring_) return;
    float life = duck_->CurrentLife();
    int stage = std::clamp(duck_->DangerLevel(), 0, 3);
    if (life < 0) {
        ring_->color.a = 0;
        return;
    }
    float full = std::max(duck_->LifeTime, life);
    ring_->fill = full > 0 ? std::clamp(life / full, 0.0f, 1.0f) : 0;
    ring_->color = kStageColours[stage];
    if (stage == 3) {
        pulse_ += dt * kPulseSpeed;
        ring_->radius = baseRadius_ * (1 + kPulseShare * std::sin(pulse_));
    } else {
        pulse_ = 0;
        ring_->radius = baseRadius_;
    }
}

}  // namespace fm
