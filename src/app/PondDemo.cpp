/*
 * Fills a pond in one of two ways: Stage places posed bodies that never start running, while Start
 * and Update run a leisure game and keep throwing bodies in. Both get their bodies from
 * BallControl::CreateBall, which is awaited, so a body can arrive frames after it was asked for.
 * The running pond is held to its limits by the counts BallControl reports.
 */
#include "app/PondDemo.h"

#include <map>

#include "data/ObjectPool.h"
#include "engine/App.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "game/pond/BallControl.h"
#include "game/pond/BirthPointControl.h"
#include "game/bodies/DuckBall.h"
#include "game/control/GameControl.h"
#include "game/bodies/RingBall.h"
#include "engine/gfx/SwapAnimator.h"
#include "game/pond/WallControl.h"

namespace fm {
namespace {

// Level 2, variant 1 gives "Duck_2-1".
std::string DuckId(int level, int variant) { return "Duck_" + std::to_string(level) + "-" + std::to_string(variant); }

// Places a registered body still at `pos` with a given look and danger stage.
void Pose(Ball* b, Vec2 pos, int look, float life) {
    // Goes as far as ToReady and leaves out StartRun, which is what sets ThrowIn's bodies going.
    // For a ring, look and life have no effect, as the cast below yields null.
    b->Object().localPosition = pos;
    b->Init(0);
    b->ToReady();
    if (auto* duck = dynamic_cast<DuckBall*>(b)) {
        duck->index = look;
        if (duck->duckImg)
            if (auto* anim = duck->duckImg->GetBehaviour<SwapAnimator>()) anim->SetAnimation(AnimationSet::Load(DuckBall::DuckAnimKey(look)));
        if (duck->duckDangerImg)
            if (auto* anim = duck->duckDangerImg->GetBehaviour<SwapAnimator>())
                anim->SetAnimation(AnimationSet::Load(DuckBall::DuckDangerAnimKey(look)));
        duck->SetLifeTime(life);
    }
}

// Owned by no object: it names only controllers and the body it makes.
Task<void> ThrowIn(std::string id, bool ring) {
    GameControl* game = GameControl::Instance();
    // The id is a by-value parameter, so it lives in the coroutine's frame and outlasts the Update
    // call that spawned the task.
    Ball* b = co_await BallControl::Instance()->CreateBall(id, ring ? Ball::BallType::Ring : Ball::BallType::Duck,
                                                          game->BallContainer());
    if (!b) co_return;
    int angle = 0;
    Vec2 p = BirthPointControl::Instance()->GetPosAndAngle(angle);
    b->Object().localPosition = p;
    b->Init(angle);
    b->StartRun();
    if (auto* r = dynamic_cast<RingBall*>(b)) {
        WallControl* walls = WallControl::Instance();
        // Rings born beyond the top or bottom wall get 0.8, those from the sides 1.0. With the top
        // wall at y = 7, a ring born at y = 8 gets 0.8.
        bool aboveOrBelow = p.y > walls->TopWallPos().y || p.y < walls->DownWallPos().y;
        r->InitScale(2, aboveOrBelow ? 0.8f : 1.0f);
    }
}

}  // namespace

Task<void> PondDemo::AddWater(GameObject* parent) {
    // The parent may be null, as the program's own start passes it; if the pool has no water to
    // give, the pond simply goes without.
    GameObject* water = co_await ObjectPool::Instance()->Pop("PondWater", parent);
    if (water) water->localPosition = {0, 0};
}

Task<void> PondDemo::Stage(GameObject* parent) {
    // The bodies load over several frames: each is made only while the stage is still there.
    ObjectRef stage(parent);
    co_await AddWater(parent);
    BallControl* registry = BallControl::Instance();
    // Four columns of ducks, one row per look: the level grows to the right, the danger stage downward.
    const float lives[] = {20, 8, 5, 2};
    for (int look = 1; look <= DuckBall::kLookCount; ++look) {
        // Look 6 gives level 2 and row 1, so it stands at (-1.1, 3.5). Adding the row to the index
        // into lives shifts the values by one per row, here to lives[2] = 5 s; without it each
        // column would repeat a single life.
        int level = (look - 1) % 4 + 1;
        int row = (look - 1) / 4;
        if (!stage) co_return;
        Ball* b = co_await registry->CreateBall(DuckId(level, 1), Ball::BallType::Duck, stage.Get());
        // A body that cannot be made leaves a gap in the grid and the rest still follow.
        if (!b) continue;
        Pose(b, {-3.3f + 2.2f * (level - 1), 5.8f - 2.3f * row}, look, lives[(look - 1 + row) % 4]);
    }
    if (!stage) co_return;
    Ball* prop = co_await registry->CreateBall("Duck_Prop", Ball::BallType::Duck, stage.Get());
    if (prop) Pose(prop, {-3.3f, -1.5f}, 1, 20);
    if (!stage) co_return;
    if (auto* tentacled = co_await registry->CreateBall(DuckId(2, 1), Ball::BallType::Duck, stage.Get())) {
        Pose(tentacled, {-1.1f, -1.5f}, 5, 20);
        // The cast is unchecked and relies on BallType::Duck yielding a DuckBall.
        static_cast<DuckBall*>(tentacled)->ShowTentacle();
    }
    if (!stage) co_return;
    if (auto* chosen = co_await registry->CreateBall(DuckId(3, 1), Ball::BallType::Duck, stage.Get())) {
        Pose(chosen, {1.1f, -1.5f}, 7, 20);
        chosen->UpdateSelectCircleState0(true, false);
    }
    const char* rings[] = {"Ring_1", "Ring_2", "Ring_3", "Ring_4", "Ring_Unive", "Ring_UniveBig"};
    // The bound must match the length of rings. Four go in a row, so index 5 lands in the second
    // row at (-1.1, -6.1).
    for (int i = 0; i < 6; ++i) {
        if (!stage) co_return;
        Ball* b = co_await registry->CreateBall(rings[i], Ball::BallType::Ring, stage.Get());
        if (!b) continue;
        Pose(b, {-3.3f + 2.2f * (i % 4), -3.9f - 2.2f * (i / 4)}, 1, 0);
    }
}

void PondDemo::Start() {
    GameControl* game = GameControl::Instance();
    game->currentGameMode = ConfigData::GameMode::LeisureMode;
    WallControl::Instance()->Init();
    BallControl::Instance()->Init();
    // Spawned rather than awaited, so the game starts without waiting for the water to load.
    App::Current().GetScheduler().Spawn(AddWater(game->BallContainer()));
    game->isOver = false;
    game->GameStart();
    Log::Info("pond demo running");
}

void PondDemo::Update(float dt) {
    BallControl* registry = BallControl::Instance();
    untilSpawn_ -= dt;
    if (untilSpawn_ > 0) return;
    // Set afresh rather than added to, so a long frame causes one throw and no catching up. The
    // timer starts at 0, so the first update already throws.
    untilSpawn_ = spawnInterval;
    // A full duck count forces a ring without drawing a number; with both counts full nothing is
    // thrown until the next interval.
    bool ring = registry->RingCount() < maxRings && (registry->DuckCount() >= maxDucks || Random::Range(0, 3) == 0);
    if (ring) {
        int pick = Random::Range(0, 10);
        // The ids rely on Range leaving out its upper bound: Range(1, 5) has to give 1 to 4, the
        // ring levels Stage lists. Two picks in ten are then universal rings.
        std::string id = pick == 0 ? "Ring_Unive" : pick == 1 ? "Ring_UniveBig" : "Ring_" + std::to_string(Random::Range(1, 5));
        App::Current().GetScheduler().Spawn(ThrowIn(id, true));
    } else if (registry->DuckCount() < maxDucks) {
        int pick = Random::Range(0, 13);
        std::string id = pick == 0 ? "Duck_Prop" : DuckId(Random::Range(1, 5), Random::Range(1, 4));
        App::Current().GetScheduler().Spawn(ThrowIn(id, false));
    }
}

}  // namespace fm
