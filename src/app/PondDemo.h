#pragma once
// A pond that runs by itself, for looking at the bodies without the rest of the game: ducks and rings
// are thrown in from the edges, land, bounce, age through their danger stages and drown. It plays in
// leisure mode, where a drowned duck only stops; the demo takes drowned ducks out after a moment so the
// pond keeps moving. Stage() instead lays out a still pond with every look, level and danger stage.
#include <string>
#include <utility>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Math.h"
#include "engine/Task.h"
#include "game/pond/BallRef.h"

namespace fm {

class Ball;

class PondDemo : public Behaviour {
public:
    float spawnInterval = 1.2f;
    int maxDucks = 9;
    int maxRings = 6;
    // Seconds a drowned duck stays before the demo takes it out.
    float drownedStay = 2.5f;

    // The water under the pond (a scene object from the "PondWater" template).
    static Task<void> AddWater(GameObject* parent);
    // Every duck look with its level and a danger stage, every ring level and both universal rings,
    // placed still; the pond does not run.
    static Task<void> Stage(GameObject* parent);

    void Start() override;
    void Update(float dt) override;

private:
    Task<void> ThrowIn(std::string id, bool ring);

    float untilSpawn_ = 0;
    std::vector<std::pair<BallRef, float>> drowned_;  // drowned ducks and how long they have lain
};

}  // namespace fm
