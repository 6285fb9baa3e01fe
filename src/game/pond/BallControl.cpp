/*
 * Keeps the lists of live pond bodies and the totals that decide whether more may be added. The
 * Create coroutines wait for the pool, check the component and then list the body; the Del methods
 * undo that and give the object back. Duck and ring levels are counted at creation and taken off
 * at removal, so both ends have to see the same level. Init must run before the gates mean
 * anything, since it zeroes the totals and loads the danger limits from the pond configuration.
 */
#include "game/pond/BallControl.h"

#include <algorithm>

#include "data/ObjectPool.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Scheduler.h"
#include "game/bodies/BombBall.h"
#include "game/bodies/DuckBall.h"
#include "game/control/GameConfigData.h"
#include "game/control/GameControl.h"
#include "game/bodies/MeteoriteBall.h"
#include "game/pond/PondConfig.h"
#include "game/bodies/RingBall.h"
#include "game/bodies/BulletBase.h"
#include "game/bodies/EquipBall.h"

namespace fm {
namespace {

void BackToPool(Behaviour* b) {
    if (b) ObjectPool::Instance()->push(b->gameObject());
}

// The id is taken by value so that the coroutine frame owns it: it is still needed for the log
// after the wait on the pool. An object without a T goes straight back, so a null result leaves
// nothing for the caller to release.
template <class T>
Task<T*> PopComponent(std::string id, GameObject* parent) {
    GameObject* go = co_await ObjectPool::Instance()->Pop(id, parent);
    if (!go) co_return nullptr;  // the pool logged why
    T* component = go->GetBehaviour<T>();
    if (!component) {
        Log::Error("template \"{}\" has no {} to register; given back", id, TypeName<T>());
        ObjectPool::Instance()->push(go);
    }
    co_return component;
}

}  // namespace

// Doubles once per level above 1: level 3 gives 1, 2, 4, while levels 0 and 1 both give 1. The
// result fits 32 bits up to level 31.
int32_t BallControl::RingValue(int level) {
    int32_t value = 1;
    for (int i = 1; i < level; ++i) value *= 2;
    return value;
}

// ---- creation ----

Task<Ball*> BallControl::CreateBall(std::string id, Ball::BallType ballType, GameObject* parent) {
    Ball* b = co_await PopComponent<Ball>(id, parent);
    if (!b) co_return nullptr;
    b->SetId(id);
    switch (ballType) {
        case Ball::BallType::Duck:
            if (auto* duck = dynamic_cast<DuckBall*>(b)) {
                AddDuckLevel(duck->level);
                duckBalls.Add(duck);
                co_return b;
            }
            break;
        case Ball::BallType::Ring:
            if (auto* ring = dynamic_cast<RingBall*>(b)) {
                AddRingLevel(ring->level);
                ringBalls.Add(ring);
                co_return b;
            }
            break;
        case Ball::BallType::Bomb:
            if (auto* bomb = dynamic_cast<BombBall*>(b)) {
                bombBalls.Add(bomb);
                co_return b;
            }
            break;
        default: co_return b;
    }
    // Reached only when the cast failed, before anything was listed or counted, so the object is
    // pushed back directly and no total changes.
    Log::Error("template \"{}\" is not a body of kind {}; given back", id, static_cast<int>(ballType));
    ObjectPool::Instance()->push(b->gameObject());
    co_return nullptr;
}

Task<MeteoriteBall*> BallControl::CreateMeteorite(std::string id, GameObject* parent) {
    MeteoriteBall* m = co_await PopComponent<MeteoriteBall>(id, parent);
    if (m) meteoriteBalls.Add(m);
    co_return m;
}

Task<EquipBall*> BallControl::CreateEquip(std::string id, GameObject* parent) {
    EquipBall* e = co_await PopComponent<EquipBall>(id, parent);
    if (e) {
        e->SetId(id);
        equipBalls.Add(e);
    }
    co_return e;
}

Task<BulletBase*> BallControl::CreateBullet(std::string id, GameObject* parent) {
    BulletBase* b = co_await PopComponent<BulletBase>(id, parent);
    if (b) bullets.Add(b);
    co_return b;
}

// ---- removal ----
// A body removed a second time is not in its list any more; its totals were already taken off, so only
// the pool hears of it (and logs the double give-back).

void BallControl::DelDuck(DuckBall* duck) {
    if (!duck) return;
    // The totals drop only if the duck was still listed, which keeps a second removal from
    // counting twice. The danger total to lower is chosen by the duck's level at this moment, so
    // it has to match the last one reported through UpdateDangerLevelCount.
    if (duckBalls.TakeOff(duck)) {
        RemoveDuckLevel(duck->level);
        if (int32_t* total = DangerTotal(duck->DangerLevel())) *total -= 1;
    }
    BackToPool(duck);
}

void BallControl::DelRing(RingBall* ring) {
    if (!ring) return;
    if (ringBalls.TakeOff(ring)) ringLevelTotal -= RingValue(ring->level);
    BackToPool(ring);
}

void BallControl::DelBomb(BombBall* bomb) {
    if (!bomb) return;
    bombBalls.TakeOff(bomb);
    BackToPool(bomb);
}

void BallControl::DelMeteorite(MeteoriteBall* meteorite) {
    if (!meteorite) return;
    meteoriteBalls.TakeOff(meteorite);
    BackToPool(meteorite);
}

void BallControl::DelEquip(EquipBall* equip) {
    if (!equip) return;
    equipBalls.TakeOff(equip);
    BackToPool(equip);
}

void BallControl::DelBullet(BulletBase* bullet) {
    if (!bullet) return;
    bullets.TakeOff(bullet);
    BackToPool(bullet);
}

// ---- the game ----

void BallControl::Init() {
    ClearAllDuck();
    ClearAllRing();
    ClearAllBomb();
    ClearAllMeteorite();
    ClearAllEquip();
    ClearAllBullet();
    // Zeroing comes after the lists are emptied, so the new game counts from zero whatever the
    // clearing did to the totals.
    duckLevelTotalDic.clear();
    needRingCount = 0;
    dangerLevel1Total = dangerLevel2Total = dangerLevel3Total = 0;
    duckLevelTotal = 0;
    ringLevelTotal = 0;
    const GameConfigData& config = PondConfig();
    DangerLevel1MaxTotal = config.maxDangerLevel1Count;
    DangerLevel2MaxTotal = config.maxDangerLevel2Count;
    DangerLevel3MaxTotal = config.maxDangerLevel3Count;
    isInit = true;
}

void BallControl::GameOver() {
    // The totals keep their values here; the next Init resets them.
    isInit = false;
    ClearAllDuck();
    ClearAllRing();
    ClearAllBomb();
    ClearAllMeteorite();
    ClearAllEquip();
    ClearAllBullet();
}

void BallControl::ClearAllDuck() { duckBalls.ClearAll(); }
void BallControl::ClearAllRing() { ringBalls.ClearAll(); }
void BallControl::ClearAllBomb() { bombBalls.ClearAll(); }
void BallControl::ClearAllMeteorite() { meteoriteBalls.ClearAll(); }
void BallControl::ClearAllEquip() { equipBalls.ClearAll(); }
void BallControl::ClearAllBullet() { bullets.ClearAll(); }

// Remove takes a body off the very list being walked, so this depends on ForEach tolerating
// removals during the walk.
void BallControl::ClearBlownHazards() {
    bombBalls.ForEach([](BombBall* b) {
        if (b->HasBlown()) b->Remove();
    });
    meteoriteBalls.ForEach([](MeteoriteBall* m) {
        if (m->HasBlown()) m->Remove();
    });
}

// Ball::StartRun returns at once unless the game is already running, so the game's run state must
// be set before this call. Bullets are not included.
void BallControl::StartRun() {
    // Copies: a body's start must not disturb the walk.
    duckBalls.ForEach([](DuckBall* b) { b->StartRun(); });
    ringBalls.ForEach([](RingBall* b) { b->StartRun(); });
    bombBalls.ForEach([](BombBall* b) { b->StartRun(); });
    meteoriteBalls.ForEach([](MeteoriteBall* m) { m->StartRun(); });
    equipBalls.ForEach([](EquipBall* b) { b->StartRun(); });
}

void BallControl::StopRun() {
    duckBalls.ForEach([](DuckBall* b) { b->StopRun(); });
    ringBalls.ForEach([](RingBall* b) { b->StopRun(); });
    bombBalls.ForEach([](BombBall* b) { b->StopRun(); });
    meteoriteBalls.ForEach([](MeteoriteBall* m) { m->StopRun(); });
    equipBalls.ForEach([](EquipBall* b) { b->StopRun(); });
}

void BallControl::UpdateTimeScale() {
    // Bombs and equipment keep their factor until they next evaluate it.
    duckBalls.ForEach([](DuckBall* b) { b->UpdateTimeScale(); });
    ringBalls.ForEach([](RingBall* b) { b->UpdateTimeScale(); });
}

Task<void> BallControl::ComboReward() {
    GameControl* game = GameControl::Instance();
    // The lists are read again at every step, so bodies added meanwhile go too.
    while (!duckBalls.empty()) {
        // The loop ends only because ClearBall gets the front duck off the list; if it left it
        // there, the same duck would come up again after each pause. Ten ducks take about 0.3
        // seconds.
        game->ClearBall(duckBalls.front());
        co_await WaitSeconds{waitToClearBall};
    }
    while (!ringBalls.empty()) {
        game->ClearBall(ringBalls.front());
        co_await WaitSeconds{waitToClearBall};
    }
    while (!bombBalls.empty()) {
        game->ClearBall(bombBalls.front());
        co_await WaitSeconds{waitToClearBall};
    }
    while (!meteoriteBalls.empty()) {
        meteoriteBalls.front()->Remove();
        co_await WaitSeconds{waitToClearBall};
    }
    // Equipment is hidden but stays listed, which is how ComboRewardOver finds it to show it
    // again.
    for (EquipBall* e : equipBalls) e->gameObject()->SetActive(false);
    ClearAllBullet();
}

void BallControl::ComboRewardOver() {
    for (EquipBall* e : equipBalls) e->gameObject()->SetActive(true);
}

// ---- gates and totals ----

bool BallControl::IsCanCreateDuck(int max) const { return duckLevelTotal < max; }

bool BallControl::IsCanCreateRing(bool isCheckNeedRing) const {
    // Without the check, a fixed ceiling keeps the pond from filling with rings.
    return isCheckNeedRing ? ringLevelTotal < needRingCount : ringLevelTotal < 30;
}

bool BallControl::IsExceedMaxScreenDuckCount(const std::string& id) const {
    const GameConfigData& config = PondConfig();
    if (id == "Meteorite") return static_cast<int>(meteoriteBalls.size()) >= config.maxScreenMeteoriteTotal;
    if (id == "Bomb") return static_cast<int>(bombBalls.size()) >= config.maxScreenBombTotal;
    // RemoveDuckLevel leaves entries at zero, so the map is empty only until the first duck is
    // counted after Init.
    if (duckLevelTotalDic.empty()) return false;
    for (const MaxScreenDuckCountByLevel& limit : config.maxScreenDuckCountByLevels) {
        bool named = std::find(limit.templateIds.begin(), limit.templateIds.end(), id) != limit.templateIds.end();
        auto count = duckLevelTotalDic.find(limit.level);
        // A limit applies only if it names this template and its level has been counted. With a
        // limit of 3 at level 2, the third level 2 duck closes the listed ids.
        if (named && count != duckLevelTotalDic.end() && count->second >= limit.count) return true;
    }
    return false;
}

// Draws without putting back: an id at its limit is struck out and the draw repeats among the
// rest. Returns -1 when the list is empty or each id is at its limit, so check before indexing.
int BallControl::GetRandomIdIndex(const std::vector<std::string>& ids) const {
    std::vector<int> candidates;
    for (int i = 0; i < static_cast<int>(ids.size()); ++i) candidates.push_back(i);
    while (!candidates.empty()) {
        int pos = Random::Range(0, static_cast<int>(candidates.size()));
        if (!IsExceedMaxScreenDuckCount(ids[candidates[pos]])) return candidates[pos];
        candidates.erase(candidates.begin() + pos);
    }
    return -1;
}

// The argument is the level a duck is at, and the test is for room one level up: 1 looks at
// dangerLevel2Total. From level 3 on, and for negative values, nothing holds the duck back.
bool BallControl::CheckUpdateLifeTime(int d) const {
    switch (d) {
        case 0: return dangerLevel1Total < DangerLevel1MaxTotal;
        case 1: return dangerLevel2Total < DangerLevel2MaxTotal;
        case 2: return dangerLevel3Total < DangerLevel3MaxTotal;
        default: return true;
    }
}

int32_t* BallControl::DangerTotal(int dangerLevel) {
    switch (dangerLevel) {
        case 1: return &dangerLevel1Total;
        case 2: return &dangerLevel2Total;
        case 3: return &dangerLevel3Total;
        default: return nullptr;  // -1 and 0 count nowhere
    }
}

// Moves one duck between totals: from 0 to 1 only adds, from 1 to 2 does both, and equal levels
// cancel out.
void BallControl::UpdateDangerLevelCount(int last, int now) {
    if (int32_t* total = DangerTotal(last)) *total -= 1;
    if (int32_t* total = DangerTotal(now)) *total += 1;
}

// A level 3 duck adds 3 to the level sum, 1 to the count for level 3 and 4 to the rings needed. A
// level 0 duck adds nothing to the sum but still needs one ring.
void BallControl::AddDuckLevel(int level) {
    duckLevelTotal += level;
    duckLevelTotalDic[level] += 1;
    needRingCount += RingValue(level);
}

void BallControl::RemoveDuckLevel(int level) {
    duckLevelTotal -= level;
    duckLevelTotalDic[level] -= 1;
    needRingCount -= RingValue(level);
}

void BallControl::AddRingLevel(int level) { ringLevelTotal += RingValue(level); }

// ---- highlights ----

void BallControl::UpdateDucksSelect(int level, bool active) {
    for (DuckBall* duck : std::vector<DuckBall*>(duckBalls.Items())) {
        // Level 0 ducks light up with level 1, matching RingValue, which gives both the value 1.
        bool fits = duck->level == level || (level == 1 && duck->level == 0);
        // Passing false for isHand lets a highlight be switched off even while the select guide is
        // on.
        if (duck->IsRun() && duck->IsReady() && fits) duck->UpdateSelectCircleState0(active, false);
    }
}

void BallControl::ShowDucksSelect(int level) { UpdateDucksSelect(level, true); }
void BallControl::HideDucksSelect(int level) { UpdateDucksSelect(level, false); }

}  // namespace fm
