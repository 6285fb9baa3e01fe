/*
 * Simulates a cloud of particles and draws each as a tinted square picture. Play reseeds the
 * generator and emits the first burst, Simulate moves, removes and adds particles, and Draw works
 * out size and colour from age alone. alive_ stays set from Play until FinishIfDone finds that
 * emission is over and no particle is left, which is when onStopped runs.
 */
#include "engine/gfx/ParticleEmitter.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/JsonReader.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/Graphics.h"

namespace fm {
namespace {
// Limits one burst and the rate per second, not the number alive: a rate of 10000 with lives of 2
// seconds keeps about 20000.
constexpr int kMaxParticles = 10000;
constexpr float kMaxParticleSize = 1000;
Color Lerp(Color a, Color b, float t) { return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t}; }
}  // namespace

void ParticleEmitter::ReadFields(JsonReader& f) {
    Drawable::ReadFields(f);
    // Bounds far above any effect of ours: each particle costs a draw every frame.
    count = f.Int("count", count, 0, kMaxParticles);
    rate = f.Float("rate", rate, 0, static_cast<float>(kMaxParticles));
    duration = f.Float("duration", duration);
    loop = f.Bool("loop", loop);
    lifeMin = f.Float("lifeMin", lifeMin);
    lifeMax = f.Float("lifeMax", lifeMax);
    speedMin = f.Float("speedMin", speedMin);
    speedMax = f.Float("speedMax", speedMax);
    direction = f.Float("direction", direction);
    spread = f.Float("spread", spread);
    sizeStart = f.Float("sizeStart", sizeStart, 0, kMaxParticleSize);
    sizeEnd = f.Float("sizeEnd", sizeEnd, 0, kMaxParticleSize);
    colorStart = f.Colour("colorStart", colorStart);
    colorEnd = f.Colour("colorEnd", colorEnd);
    gravity = f.Vector2("gravity", gravity);
    picture = f.String("picture", picture);
    playOnStart = f.Bool("playOnStart", playOnStart);
    seed = static_cast<uint32_t>(f.Int("seed", static_cast<int>(seed)));
    // A life of 0 is refused because Draw divides by it.
    if (lifeMin <= 0 || lifeMax < lifeMin) f.Fail("lifeMin", "needs 0 < lifeMin <= lifeMax");
}

void ParticleEmitter::Start() {
    if (playOnStart && !alive_) Play();
}

void ParticleEmitter::Play() {
    rng_.seed(seed);
    particles_.clear();
    elapsed_ = 0;
    emitDebt_ = 0;
    emitting_ = true;
    alive_ = true;
    Emit(count);
    // A plain burst without a duration has finished emitting already. With one, emitting_ stays
    // set, so onStopped cannot come before that time has passed, even if the particles die sooner.
    if (rate <= 0 && !loop) emitting_ = duration > 0;
}

void ParticleEmitter::Stop() {
    emitting_ = false;
    FinishIfDone();
}

// Emptying the list first lets Stop finish at once, so onStopped runs inside this call.
void ParticleEmitter::Clear() {
    particles_.clear();
    Stop();
}

// Equal or reversed bounds return `a` without using a random number, so giving a range some width
// also shifts the values drawn after it.
float ParticleEmitter::Uniform(float a, float b) {
    if (b <= a) return a;
    // Our own mapping of the generator's bits (the standard distributions differ between standard
    // libraries): the top 24 bits as a float in [0, 1), the same everywhere.
    float unit = static_cast<float>(rng_() >> 8) * (1.0f / 16777216.0f);
    return a + (b - a) * unit;
}

// The order of the draws (angle, speed, life) is part of what a seed looks like; changing it
// changes every effect.
void ParticleEmitter::Emit(int n) {
    Vec2 origin = Object().WorldPosition();
    for (int i = 0; i < n; ++i) {
        Particle p;
        p.position = origin;
        float angle = direction + Uniform(-spread / 2, spread / 2);
        p.velocity = Rotate({1, 0}, angle) * Uniform(speedMin, speedMax);
        p.life = Uniform(lifeMin, lifeMax);
        particles_.push_back(p);
    }
}

void ParticleEmitter::Update(float dt) { Simulate(dt); }

void ParticleEmitter::Simulate(float dt) {
    if (!alive_) return;
    // Existing particles move before new ones are added, so a new particle is first drawn at the
    // origin with age 0.
    for (auto& p : particles_) {
        p.age += dt;
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.life; });
    if (emitting_) {
        elapsed_ += dt;
        if (rate > 0) {
            // The fraction is carried over between frames: a rate of 30 at 60 frames per second
            // adds 0.5 each time and emits one particle every second frame.
            emitDebt_ += rate * dt;
            int n = static_cast<int>(emitDebt_);
            emitDebt_ -= static_cast<float>(n);
            Emit(n);
        }
        // The duration > 0 test below keeps a looping burst without a duration from firing every
        // frame.
        if (!loop && elapsed_ >= duration) emitting_ = false;
        else if (loop && rate <= 0 && duration > 0 && elapsed_ >= duration) {
            elapsed_ = 0;
            Emit(count);  // a looping burst repeats every `duration` seconds
        }
    }
    FinishIfDone();
}

void ParticleEmitter::FinishIfDone() {
    if (!alive_ || emitting_ || !particles_.empty()) return;
    // Cleared before the callback, so a handler may call Play again, and a Stop inside it cannot
    // invoke onStopped twice.
    alive_ = false;
    onStopped.Invoke();
}

void ParticleEmitter::Draw(DrawContext& context) {
    if (particles_.empty()) return;
    SDL_Texture* texture = nullptr;
    if (!picture.empty())
        if (const Texture* t = context.graphics.Textures().Get(picture, context.worldPixelScale)) texture = t->texture;
    if (!texture) texture = context.graphics.DiscTexture();
    float ppu = context.camera.PixelsPerUnit();
    float scale = std::fabs(Object().WorldScale().x);
    for (const auto& p : particles_) {
        float t = std::clamp(p.age / p.life, 0.0f, 1.0f);
        // World units to pixels: 0.3 shrinking to 0 is 0.15 at half life, or 15 pixels at 100
        // pixels per unit and scale 1.
        float size = (sizeStart + (sizeEnd - sizeStart) * t) * scale * ppu;
        if (size <= 0.5f) continue;
        Vec2 c = context.camera.WorldToScreen(p.position);
        context.graphics.DrawTexture(texture, SDL_FRect{c.x - size / 2, c.y - size / 2, size, size}, 0, false, false, Lerp(colorStart, colorEnd, t));
    }
}

}  // namespace fm
