#pragma once
// A rescued duck hops happily out of the water: a copy of its look jumps up in an arc, swells a little
// and fades, in half a second, then goes back to the pool. Made by the game controller at a rescue from
// the "DuckHop" template (a SpriteRenderer on the Effect layer and this behaviour).
// Template fields: duration (seconds), height (world units of the jump).
#include <string>

#include "engine/Behaviour.h"
#include "engine/Math.h"

namespace fm {

class SpriteRenderer;

class DuckHop : public Behaviour {
public:
    float duration = 0.5f;
    float height = 0.9f;

    void ReadFields(JsonReader& fields) override;
    void Awake() override;
    // Starts the hop of the picture `picture` drawn at `size` from the world point `from`.
    void Play(const std::string& picture, Vec2 size, Vec2 from);
    void Update(float dt) override;

private:
    SpriteRenderer* sprite_ = nullptr;
    Vec2 from_;
    float time_ = 0;
    bool running_ = false;
};

}  // namespace fm
