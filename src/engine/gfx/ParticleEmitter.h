#pragma once
// A particle effect: a burst of `count` particles when played, and `rate` more per second for `duration`
// seconds (or for ever with `loop`). Each particle lives a random time in [lifeMin, lifeMax], leaves at a
// random speed in [speedMin, speedMax] in a direction within `spread` degrees around `direction`
// (counter-clockwise from +x), falls with `gravity`, and goes from sizeStart/colorStart to
// sizeEnd/colorEnd over its life. Particles live in world space. When emission has ended and the last
// particle is gone, `onStopped` is called once.
// Randomness comes from the effect's own generator (seeded from `seed`), so visual effects never shift
// the game's random sequence, and a run with the same inputs looks the same.
// Template fields: every public field below by its name, plus layer and order.
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/CallbackList.h"
#include "engine/gfx/Drawable.h"

namespace fm {

class ParticleEmitter : public Drawable {
public:
    int count = 20;
    float rate = 0;
    float duration = 0;
    bool loop = false;
    float lifeMin = 0.5f, lifeMax = 1.0f;
    float speedMin = 1.0f, speedMax = 2.0f;
    float direction = 90;
    float spread = 360;
    float sizeStart = 0.3f, sizeEnd = 0.0f;
    Color colorStart{1, 1, 1, 1};
    Color colorEnd{1, 1, 1, 0};
    Vec2 gravity{0, 0};
    std::string picture;  // empty: a soft disc
    bool playOnStart = true;
    uint32_t seed = 1;

    CallbackList<> onStopped;

    void Play();
    // Stops emitting; particles already out finish their lives, then onStopped runs.
    void Stop();
    // Removes every particle at once and stops (onStopped runs if it was playing).
    void Clear();
    bool IsEmitting() const { return emitting_; }
    bool IsAlive() const { return emitting_ || !particles_.empty(); }
    size_t ParticleCount() const { return particles_.size(); }

    void ReadFields(JsonReader& fields) override;
    void Start() override;
    void Update(float dt) override;
    void Draw(DrawContext& context) override;

    // Advances the effect by `dt` seconds (Update does this).
    void Simulate(float dt);

private:
    struct Particle {
        Vec2 position, velocity;
        float age = 0, life = 1;
    };
    void Emit(int n);
    float Uniform(float a, float b);
    void FinishIfDone();

    std::vector<Particle> particles_;
    std::mt19937 rng_;
    float elapsed_ = 0;
    float emitDebt_ = 0;
    bool emitting_ = false;
    bool alive_ = false;
};

}  // namespace fm
