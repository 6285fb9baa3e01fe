#pragma once
// A pond that runs by itself, for looking at the bodies without the rest of the game: ducks and rings
// are thrown in from the edges, land, bounce, age through their danger stages and drown. It plays by
// the leisure rules, where a drowned duck is taken out and the game goes on (without a leisure game set
// up, no clock runs). Stage() instead lays out a still pond with every look, level and danger stage.
#include <string>

#include "engine/Behaviour.h"
#include "engine/Math.h"
#include "engine/Task.h"

namespace fm {

class Ball;

class PondDemo : public Behaviour {
public:
    float spawnInterval = 1.2f;
    int maxDucks = 9;
    int maxRings = 6;

    // The water under the pond (a scene object from the "PondWater" template).
    static Task<void> AddWater(GameObject* parent);
    // Every duck look with its level and a danger stage, every ring level and both universal rings,
    // placed still; the pond does not run.
    static Task<void> Stage(GameObject* parent);

    void Start() override;
    void Update(float dt) override;

private:
    float untilSpawn_ = 0;
};

}  // namespace fm
