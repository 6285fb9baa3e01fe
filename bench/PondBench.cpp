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
#include "game/bodies/DuckBall.h"
#include "game/pond/Ball.h"
#include "game/pond/BallControl.h"
#include "game/control/GameControl.h"
#include "app/TypeRegistration.h"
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

// An app with the pond's controllers running a game, without the menus' start sequence.
struct PondApp {
    std::unique_ptr<fm::App> app;
    explicit PondApp(uint64_t seed) {
        fm::RegisterAllTypes();
        fm::App::Options options;
        options.assetsDir = std::filesystem::path(FLOATMERE_SOURCE_DIR) / "assets";
        options.audioDir = FLOATMERE_AUDIO_DIR;
        app = std::make_unique<fm::App>(options);
        app->AddModule(std::make_unique<fm::PhysicsWorld>());
        fm::Random::Seed(seed);
        fm::GameDatabase* db = app->GetScene().CreateObject("db")->AddBehaviour<fm::GameDatabase>();
        for (int i = 0; i < 10 && !db->isReady; ++i) Frame();
        fm::WallControl::Instance()->Init();
        fm::BallControl::Instance()->Init();
        fm::GameControl::Instance()->isOver = false;
        fm::GameControl::Instance()->isRun = true;
    }
    void Frame() { app->RunFrame(1.0f / 60.0f); }
    static int Live() { return fm::BallControl::Instance()->RingCount() + fm::BallControl::Instance()->DuckCount(); }
    // Fills the pond with `fill` until `n` bodies swim, then lets the crowd settle.
    void Settle(fm::Task<void> fill, int n) {
        app->GetScheduler().Spawn(std::move(fill));
        for (int i = 0; i < 600 && Live() < n; ++i) Frame();
        for (int i = 0; i < 60; ++i) Frame();
    }
};

void BM_PondFrame(benchmark::State& state) {
    int n = static_cast<int>(state.range(0));
    PondApp pond(5);
    pond.Settle(Fill(n), n);
    for (auto _ : state) pond.Frame();
    state.counters["bodies"] = PondApp::Live();
}
BENCHMARK(BM_PondFrame)->Arg(50)->Arg(100)->Arg(200)->Arg(400)->Unit(benchmark::kMicrosecond);

// A pond as a player meets it: about 25 bodies, ducks of the first levels among rings, each swimming
// from its own place, the crowd of a busy minute rather than a stress test.
fm::Task<void> FillLikeAGame(int n) {
    fm::GameObject* parent = fm::GameControl::Instance()->BallContainer();
    for (int i = 0; i < n; ++i) {
        bool duck = i % 5 < 3;  // three ducks to two rings
        int level = 1 + i % 3;
        std::string name = duck ? "Duck_" + std::to_string(level) + "-" + std::to_string(1 + i % 3) : "Ring_" + std::to_string(level);
        fm::Ball* ball = co_await fm::BallControl::Instance()->CreateBall(
            name, duck ? fm::Ball::BallType::Duck : fm::Ball::BallType::Ring, parent);
        if (!ball) co_return;
        // Spread over the whole pond, five to a row.
        ball->gameObject()->SetWorldPosition({-3.5f + static_cast<float>(i % 5) * 1.75f, -6.5f + static_cast<float>(i / 5) * 3.0f});
        ball->Init(fm::Random::Range(0, 360));
        ball->StartRun();
        ball->ToReady();
        // The cost of a running game is measured, so no duck drowns and ends it.
        if (auto* d = dynamic_cast<fm::DuckBall*>(ball)) d->currentLifeTime = 1e9f;
    }
}

void BM_RealisticPond(benchmark::State& state) {
    int n = static_cast<int>(state.range(0));
    PondApp pond(7);
    pond.Settle(FillLikeAGame(n), n);
    for (auto _ : state) pond.Frame();
    state.counters["bodies"] = PondApp::Live();
}
BENCHMARK(BM_RealisticPond)->Arg(25)->Unit(benchmark::kMicrosecond);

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
BENCHMARK(BM_Box2DOnlyStep)->Arg(25)->Arg(36)->Arg(50)->Arg(100)->Arg(200)->Arg(400)->Unit(benchmark::kMicrosecond);

}  // namespace
