#pragma once
// The short-lived effects of the game controller, each a task that takes its object from the pool under
// a container, places it and plays it: particle puffs, frame-animation effects and floating numbers. A
// template the pool cannot make is logged and shows nothing. The controller keeps the names
// (GameControl::CreateSmoke and the others).
#include <string>

#include "engine/Math.h"
#include "engine/Task.h"

namespace fm {

class GameObject;

class EffectSpawner {
public:
    static Task<void> Particle(std::string templateName, Vec2 pos, GameObject* container);
    static Task<void> AnimEffect(std::string templateName, Vec2 pos, GameObject* container);
    // A rescued duck's look (`picture` at `size`) hopping out of the water (the "DuckHop" effect).
    static Task<void> DuckHop(std::string picture, Vec2 size, Vec2 pos, GameObject* container);
    // A floating number initialised with `value` at `worldPos` (it places itself).
    template <class V>
    static Task<void> Text(V value, Vec2 worldPos, std::string templateId, GameObject* container);
};

}  // namespace fm
