#pragma once
// A headless pond for the tests: the real assets and records, the physics world, the walls of a 9 x 16
// view, and the game marked running (nothing else of a game is started). Bodies come from their real
// templates through the registry and the pool, and are placed and initialised the way their creator
// does it.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "TestSupport.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/pond/Ball.h"
#include "game/pond/BallRef.h"
#include "game/combo/GameCombo.h"
#include "game/pond/BallControl.h"
#include "game/pond/BodyKinds.h"
#include "game/bodies/DuckBall.h"
#include "game/control/GameConfigData.h"
#include "game/control/GameControl.h"
#include "game/pond/PondConfig.h"
#include "game/bodies/RingBall.h"
#include "game/pond/WallControl.h"

namespace fm::test {

inline Task<void> CreateInto(std::string id, Ball::BallType type, GameObject* parent, Ball** out, bool* done) {
    *out = co_await BallControl::Instance()->CreateBall(id, type, parent);
    *done = true;
}

class PondTest : public ::testing::Test {
protected:
    PondTest() : app(MakeApp()) {
        LoadDatabase(*app);
        Random::Seed(7);
        game = GameControl::Instance();
        walls = WallControl::Instance();
        walls->Init();
        registry = BallControl::Instance();
        registry->Init();
        // A prepared endless game, running; nothing else of a game is started.
        game->isOver = false;
        game->isRun = true;
    }

    const GameConfigData& Config() const { return PondConfig(); }
    void Frames(int n) { RunFrames(*app, n); }
    void Seconds(float s) { Frames(static_cast<int>(s * 60 + 0.5f)); }

    // The kind of body made from template `id` (a duck's when no kind claims it).
    static Ball::BallType TypeOfTemplate(const std::string& id) {
        BodyKinds::Slot kind = BodyKinds::MadeFrom(id);
        return kind == BodyKinds::kNone ? Ball::BallType::Duck : BodyKinds::At(kind).Type().value_or(Ball::BallType::Duck);
    }

    // A body from template `id`, registered, placed at `pos` and initialised with heading `angle`.
    template <class T = Ball>
    T* Make(const std::string& id, Vec2 pos, int angle = 0, bool start = true, bool ready = false) {
        Ball* made = nullptr;
        bool done = false;
        app->GetScheduler().Spawn(CreateInto(id, TypeOfTemplate(id), game->BallContainer(), &made, &done));
        EXPECT_TRUE(RunUntil(*app, [&] { return done; })) << id;
        EXPECT_NE(made, nullptr) << id;
        if (!made) return nullptr;
        made->Object().localPosition = pos;
        made->Init(angle);
        if (start) made->StartRun();
        if (ready) made->ToReady();
        T* typed = dynamic_cast<T*>(made);
        EXPECT_NE(typed, nullptr) << id;
        return typed;
    }

    static Vec2 Velocity(Ball* b) { return b->Body()->Velocity(); }

    std::unique_ptr<App> app;
    GameControl* game = nullptr;
    WallControl* walls = nullptr;
    BallControl* registry = nullptr;
};

}  // namespace fm::test
