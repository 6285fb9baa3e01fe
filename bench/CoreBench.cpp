// Benchmarks of the engine core and the data services: the empty frame, a pool round trip, a record lookup.
#include <benchmark/benchmark.h>

#include "data/GameDatabase.h"
#include "data/ObjectPool.h"
#include "engine/App.h"
#include "engine/GameObject.h"
#include "game/control/GameConfigData.h"
#include "app/TypeRegistration.h"

namespace {

// Each benchmark builds its own App from these options and times just the body of its state loop.
// Type registration, the database's loading and the first pop of a pooled object come before the
// loop, and RunUntilReady drives the frames that such asynchronous set-up needs.
fm::App::Options BenchOptions() {
    fm::App::Options options;
    options.assetsDir = std::filesystem::path(FLOATMERE_SOURCE_DIR) / "assets";
    options.audioDir = FLOATMERE_AUDIO_DIR;
    return options;
}

// Stops after 100 frames whether or not ready() holds, so set-up cannot hang the run.
void RunUntilReady(fm::App& app, const std::function<bool()>& ready) {
    for (int i = 0; i < 100 && !ready(); ++i) app.RunFrame(1.0f / 60.0f);
}

void BM_EmptySceneFrame(benchmark::State& state) {
    fm::App app(BenchOptions());
    for (auto _ : state) app.RunFrame(1.0f / 60.0f);
}
BENCHMARK(BM_EmptySceneFrame);

void BM_PoolPopPushRoundTrip(benchmark::State& state) {
    fm::RegisterAllTypes();
    fm::App app(BenchOptions());
    fm::ObjectPool* pool = fm::ObjectPool::Instance();
    fm::GameObject* warm = nullptr;
    // The inputs are parameters, not captures: the coroutine keeps parameters in its own frame,
    // while captures would die with the temporary lambda if the pop suspends.
    app.GetScheduler().Spawn([](fm::ObjectPool* p, fm::GameObject*& out) -> fm::Task<void> {
        out = co_await p->Pop("SmokeParticle", nullptr);
    }(pool, warm));
    RunUntilReady(app, [&] { return warm != nullptr; });
    pool->push(warm);
    fm::GameObject* parent = app.GetScene().CreateObject("parent");
    for (auto _ : state) {
        fm::GameObject* got = nullptr;
        app.GetScheduler().Spawn([](fm::ObjectPool* p, fm::GameObject* par, fm::GameObject*& out) -> fm::Task<void> {
            out = co_await p->Pop("SmokeParticle", par);
        }(pool, parent, got));
        // No frame runs between the spawn and this push, so the pop must complete inside Spawn for
        // `got` to be set.
        pool->push(got);
    }
}
BENCHMARK(BM_PoolPopPushRoundTrip);

void BM_GetData(benchmark::State& state) {
    fm::RegisterAllTypes();
    fm::App app(BenchOptions());
    fm::GameDatabase* db = app.GetScene().CreateObject("db")->AddBehaviour<fm::GameDatabase>();
    RunUntilReady(app, [db] { return db->isReady; });
    for (auto _ : state) benchmark::DoNotOptimize(db->GetData<fm::GameConfigData>());
}
BENCHMARK(BM_GetData);

}  // namespace

BENCHMARK_MAIN();
