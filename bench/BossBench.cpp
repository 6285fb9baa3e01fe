// Frame cost of the boss level: the boss with its three tentacles, six equipment bodies and 30 pond
// bodies, every part cycling, the circles collecting and bullets flying; beside it the raw Box2D step
// of as many circles (the reference BM_Box2DOnlyStep in PondBench.cpp, at 36 bodies).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "app/TypeRegistration.h"
#include "data/GameDatabase.h"
#include "engine/App.h"
#include "engine/Random.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/bodies/DuckBall.h"
#include "game/bodies/EquipBall.h"
#include "game/bodies/FissionEquip.h"
#include "game/control/GameControl.h"
#include "game/modes/EndlessMode.h"
#include "game/modes/GameModes.h"
#include "game/pond/BallControl.h"
#include "game/pond/WallControl.h"
#include "level/EnemyBoss.h"
#include "level/EnemyBossTentacle.h"
#include "level/LevelControl.h"

namespace {

// The endless game on the boss level, where a drowned duck stays in the pond (stopped) instead of
// ending the game, so the crowd stays the same size while it is measured.
class BenchBossMode : public fm::EndlessMode {
public:
    bool IsBossLevel() const override { return true; }
    void DuckDie(fm::DuckBall*) override {}
};

const char* const kEquipIds[] = {"ShootEquip", "ShootRingEquip", "FissionEquip", "FreezeEquip", "HealthEquip", "FishingNetEquip"};

fm::Task<void> FillBossLevel(fm::EnemyBoss** boss) {
    fm::GameObject* parent = fm::GameControl::Instance()->BallContainer();
    fm::BallControl* registry = fm::BallControl::Instance();
    *boss = co_await fm::EnemyBoss::Create(14, parent);
    for (int i = 0; i < 6; ++i) {
        fm::EquipBall* e = co_await registry->Create<fm::EquipBall>(kEquipIds[i], parent);
        if (!e) co_return;
        e->gameObject()->SetWorldPosition({i % 2 ? 2.6f : -2.6f, -5.0f + static_cast<float>(i / 2) * 5.0f});
        e->Init(fm::Random::Range(0, 360));
        e->StartRun();
        e->InitEquip(kEquipIds[i], i % 3);
        // The splitter would grow the crowd while it is measured; it still looks and cools down.
        if (auto* splitter = dynamic_cast<fm::FissionEquip*>(e)) splitter->damageLevel = 4;
    }
    for (int i = 0; i < 30; ++i) {
        bool duck = i % 5 < 3;
        // Ducks above level 1 and rings above level 1: no equipment takes one away, so 30 bodies stay
        // while the circles, the shots at the boss and the strikes go on.
        int level = 2 + i % 3;
        std::string name = duck ? "Duck_" + std::to_string(level) + "-1" : "Ring_" + std::to_string(2 + i % 2);
        fm::Ball* ball = co_await registry->CreateBall(name, duck ? fm::Ball::BallType::Duck : fm::Ball::BallType::Ring, parent);
        if (!ball) co_return;
        ball->gameObject()->SetWorldPosition({-3.5f + static_cast<float>(i % 5) * 1.75f, -6.5f + static_cast<float>(i / 5) * 2.6f});
        ball->Init(fm::Random::Range(0, 360));
        ball->StartRun();
        ball->ToReady();
        if (auto* d = dynamic_cast<fm::DuckBall*>(ball)) d->currentLifeTime = 1e9f;
    }
}

void BM_BossLevelFrame(benchmark::State& state) {
    fm::RegisterAllTypes();
    BenchBossMode mode;
    fm::GameModes::Register(fm::ConfigData::GameMode::LevelMode, "LevelMode", [&mode] { return &mode; });
    fm::App::Options options;
    options.assetsDir = std::filesystem::path(FLOATMERE_SOURCE_DIR) / "assets";
    options.audioDir = FLOATMERE_AUDIO_DIR;
    auto app = std::make_unique<fm::App>(options);
    app->AddModule(std::make_unique<fm::PhysicsWorld>());
    fm::Random::Seed(11);
    auto* db = app->GetScene().CreateObject("db")->AddBehaviour<fm::GameDatabase>();
    for (int i = 0; i < 10 && !db->isReady; ++i) app->RunFrame(1.0f / 60.0f);
    fm::WallControl::Instance()->Init();
    fm::BallControl::Instance()->Init();
    fm::GameControl* game = fm::GameControl::Instance();
    game->InitGameMove(fm::ConfigData::GameMode::LevelMode);
    game->isOver = false;
    game->isRun = true;
    fm::EnemyBoss* boss = nullptr;
    app->GetScheduler().Spawn(FillBossLevel(&boss));
    for (int i = 0; i < 600 && !(boss && boss->IsReady() && fm::BallControl::Instance()->DuckCount() +
                                                               fm::BallControl::Instance()->RingCount() >= 30); ++i)
        app->RunFrame(1.0f / 60.0f);
    if (!boss) {
        state.SkipWithError("no boss");
        return;
    }
    // A boss that never dies, already in the state where body and tentacles take turns.
    boss->StartRun();
    for (int i = 0; i < 5; ++i) app->RunFrame(1.0f / 60.0f);
    boss->life = boss->currentLife = 1000000000;
    boss->ChangeState(fm::EnemyBoss::BossState::本体出现状态);
    for (int i = 0; i < 120; ++i) app->RunFrame(1.0f / 60.0f);
    for (auto _ : state) app->RunFrame(1.0f / 60.0f);
    fm::BallControl* registry = fm::BallControl::Instance();
    state.counters["bodies"] = registry->DuckCount() + registry->RingCount();
    state.counters["equipment"] = static_cast<double>(registry->Bodies<fm::EquipBall>().size());
    state.counters["tentacles"] = static_cast<double>(boss->bossTentacles.Size());
    game->InitGameMove(fm::ConfigData::GameMode::EndlessMode);
    fm::GameModes::Register(fm::ConfigData::GameMode::LevelMode, "LevelMode", [] { return fm::LevelControl::Instance(); });
}
BENCHMARK(BM_BossLevelFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
