// Frame cost of a pond full of bodies (game logic, physics and contacts together) beside the same
// Box2D world stepped on its own, at several body counts.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <cmath>
#include <vector>

#include "data/GameDatabase.h"
#include "engine/App.h"
#include "engine/Random.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/pond/Ball.h"
#include "game/pond/BallControl.h"
#include "game/control/GameControl.h"
#include "game/control/GameTypes.h"
#include "game/pond/WallControl.h"

namespace {

constexpr float kHalfWidth = 4.5f, kHalfHeight = 8.0f, kRadius = 0.5f, kSpeed = 0.6f;

// Grid positions inside the pond for n bodies; past the pond's room they overlap, as they would in a
// crowded pond, and the physics separates them.
std::vector<b2Vec2> Places(int n) {
    std::vector<b2Vec2> out;
    int columns = 8;
    for (int i = 0; i < n; ++i) {
        float x = -kHalfWidth + 0.6f + static_cast<float>(i % columns) * 1.0f;
        float y = -kHalfHeight + 0.6f + std::fmod(static_cast<float>(i / columns) * 0.3f, 2 * kHalfHeight - 1.2f);
        out.push_back({x, y});
    }
    return out;
}

fm::Task<void> Fill(int n) {
    fm::GameObject* parent = fm::GameControl::Instance()->BallContainer();
    auto places = Places(n);
    for (int i = 0; i < n; ++i) {
        fm::Ball* ball = co_await fm::BallControl::Instance()->CreateBall("Ring_1", fm::Ball::BallType::Ring, parent);
        if (!ball) co_return;
        ball->gameObject()->SetWorldPosition({places[i].x, places[i].y});
        ball->Init(fm::Random::Range(0, 360));
        ball->StartRun();
        ball->ToReady();
    }
}

void BM_PondFrame(benchmark::State& state) {
    int n = static_cast<int>(state.range(0));
    fm::RegisterGameTypes();
    fm::App::Options options;
    options.assetsDir = std::filesystem::path(FLOATMERE_SOURCE_DIR) / "assets";
    options.audioDir = FLOATMERE_AUDIO_DIR;
    fm::App app(options);
    app.AddModule(std::make_unique<fm::PhysicsWorld>());
    fm::Random::Seed(5);
    fm::GameDatabase* db = app.GetScene().CreateObject("db")->AddBehaviour<fm::GameDatabase>();
    db->runStartSequence = false;
    for (int i = 0; i < 10 && !db->isReady; ++i) app.RunFrame(1.0f / 60.0f);
    fm::GameControl* game = fm::GameControl::Instance();
    fm::WallControl::Instance()->Init();
    fm::BallControl::Instance()->Init();
    game->isOver = false;
    game->isRun = true;
    app.GetScheduler().Spawn(Fill(n));
    for (int i = 0; i < 600 && fm::BallControl::Instance()->RingCount() < n; ++i) app.RunFrame(1.0f / 60.0f);
    for (int i = 0; i < 60; ++i) app.RunFrame(1.0f / 60.0f);  // let the crowd settle
    for (auto _ : state) app.RunFrame(1.0f / 60.0f);
    state.counters["bodies"] = fm::BallControl::Instance()->RingCount();
}
BENCHMARK(BM_PondFrame)->Arg(50)->Arg(100)->Arg(200)->Arg(400)->Unit(benchmark::kMicrosecond);

// The reference: the same bodies as plain Box2D circles between four walls, stepped alone with the
// engine's iteration counts.
void BM_Box2DOnlyStep(benchmark::State& state) {
    int n = static_cast<int>(state.range(0));
    b2World world(b2Vec2(0, 0));
    b2BodyDef wallDef;
    b2Body* walls = world.CreateBody(&wallDef);
    struct Side { float x, y, hw, hh; };
    for (Side s : {Side{0, kHalfHeight + 1, kHalfWidth + 2, 1}, Side{0, -kHalfHeight - 1, kHalfWidth + 2, 1},
                   Side{kHalfWidth + 1, 0, 1, kHalfHeight + 2}, Side{-kHalfWidth - 1, 0, 1, kHalfHeight + 2}}) {
        b2PolygonShape box;
        box.SetAsBox(s.hw, s.hh, b2Vec2(s.x, s.y), 0);
        walls->CreateFixture(&box, 0);
    }
    fm::Random::Seed(5);
    for (b2Vec2 p : Places(n)) {
        b2BodyDef def;
        def.type = b2_dynamicBody;
        def.position = p;
        def.fixedRotation = true;
        def.allowSleep = false;
        b2Body* body = world.CreateBody(&def);
        b2CircleShape circle;
        circle.m_radius = kRadius;
        b2FixtureDef fixture;
        fixture.shape = &circle;
        fixture.density = 1;
        fixture.friction = 0;
        fixture.restitution = 0;
        body->CreateFixture(&fixture);
        float a = static_cast<float>(fm::Random::Range(0, 360)) * 3.1415927f / 180.0f;
        body->SetLinearVelocity(b2Vec2(std::cos(a) * kSpeed, std::sin(a) * kSpeed));
    }
    for (int i = 0; i < 60; ++i) world.Step(1.0f / 60.0f, 8, 3);
    for (auto _ : state) world.Step(1.0f / 60.0f, 8, 3);
    state.counters["bodies"] = n;
}
BENCHMARK(BM_Box2DOnlyStep)->Arg(50)->Arg(100)->Arg(200)->Arg(400)->Unit(benchmark::kMicrosecond);

}  // namespace
