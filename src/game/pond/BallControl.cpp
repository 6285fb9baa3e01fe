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

// Takes `item` off `list`; false when it was not there (a second removal of the same body).
template <class T>
bool TakeOff(std::vector<T*>& list, T* item) {
    auto it = std::find(list.begin(), list.end(), item);
    if (it == list.end()) return false;
    list.erase(it);
    return true;
}

void BackToPool(Behaviour* b) {
    if (b) ObjectPool::Instance()->push(b->gameObject());
}

// Removes the first element n times through its own Remove, n being the length at the start.
template <class T>
void ClearList(std::vector<T*>& list) {
    size_t n = list.size();
    for (size_t i = 0; i < n && !list.empty(); ++i) list.front()->Remove();
}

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
                duckBalls.push_back(duck);
                co_return b;
            }
            break;
        case Ball::BallType::Ring:
            if (auto* ring = dynamic_cast<RingBall*>(b)) {
                AddRingLevel(ring->level);
                ringBalls.push_back(ring);
                co_return b;
            }
            break;
        case Ball::BallType::Bomb:
            if (auto* bomb = dynamic_cast<BombBall*>(b)) {
                bombBalls.push_back(bomb);
                co_return b;
            }
            break;
        default: co_return b;
    }
    Log::Error("template \"{}\" is not a body of kind {}; given back", id, static_cast<int>(ballType));
    ObjectPool::Instance()->push(b->gameObject());
    co_return nullptr;
}

Task<MeteoriteBall*> BallControl::CreateMeteorite(std::string id, GameObject* parent) {
    MeteoriteBall* m = co_await PopComponent<MeteoriteBall>(id, parent);
    if (m) meteoriteBalls.push_back(m);
    co_return m;
}

Task<EquipBall*> BallControl::CreateEquip(std::string id, GameObject* parent) {
    EquipBall* e = co_await PopComponent<EquipBall>(id, parent);
    if (e) {
        e->SetId(id);
        equipBalls.push_back(e);
    }
    co_return e;
}

Task<BulletBase*> BallControl::CreateBullet(std::string id, GameObject* parent) {
    BulletBase* b = co_await PopComponent<BulletBase>(id, parent);
    if (b) bullets.push_back(b);
    co_return b;
}

// ---- removal ----
// A body removed a second time is not in its list any more; its totals were already taken off, so only
// the pool hears of it (and logs the double give-back).

void BallControl::DelDuck(DuckBall* duck) {
    if (!duck) return;
    if (TakeOff(duckBalls, duck)) {
        RemoveDuckLevel(duck->level);
        if (int32_t* total = DangerTotal(duck->DangerLevel())) *total -= 1;
    }
    BackToPool(duck);
}

void BallControl::DelRing(RingBall* ring) {
    if (!ring) return;
    if (TakeOff(ringBalls, ring)) ringLevelTotal -= RingValue(ring->level);
    BackToPool(ring);
}

void BallControl::DelBomb(BombBall* bomb) {
    if (!bomb) return;
    TakeOff(bombBalls, bomb);
    BackToPool(bomb);
}

void BallControl::DelMeteorite(MeteoriteBall* meteorite) {
    if (!meteorite) return;
    TakeOff(meteoriteBalls, meteorite);
    BackToPool(meteorite);
}

void BallControl::DelEquip(EquipBall* equip) {
    if (!equip) return;
    TakeOff(equipBalls, equip);
    BackToPool(equip);
}

void BallControl::DelBullet(BulletBase* bullet) {
    if (!bullet) return;
    TakeOff(bullets, bullet);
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
    isInit = false;
    ClearAllDuck();
    ClearAllRing();
    ClearAllBomb();
    ClearAllMeteorite();
    ClearAllEquip();
    ClearAllBullet();
}

void BallControl::ClearAllDuck() { ClearList(duckBalls); }
void BallControl::ClearAllRing() { ClearList(ringBalls); }
void BallControl::ClearAllBomb() { ClearList(bombBalls); }
void BallControl::ClearAllMeteorite() { ClearList(meteoriteBalls); }
void BallControl::ClearAllEquip() { ClearList(equipBalls); }
void BallControl::ClearAllBullet() { ClearList(bullets); }

void BallControl::StartRun() {
    // Copies: a body's start must not disturb the walk.
    for (DuckBall* b : std::vector(duckBalls)) b->StartRun();
    for (RingBall* b : std::vector(ringBalls)) b->StartRun();
    for (BombBall* b : std::vector(bombBalls)) b->StartRun();
    for (MeteoriteBall* m : std::vector(meteoriteBalls)) m->StartRun();
    for (EquipBall* b : std::vector(equipBalls)) b->StartRun();
}

void BallControl::StopRun() {
    for (DuckBall* b : std::vector(duckBalls)) b->StopRun();
    for (RingBall* b : std::vector(ringBalls)) b->StopRun();
    for (BombBall* b : std::vector(bombBalls)) b->StopRun();
    for (MeteoriteBall* m : std::vector(meteoriteBalls)) m->StopRun();
    for (EquipBall* b : std::vector(equipBalls)) b->StopRun();
}

void BallControl::UpdateTimeScale() {
    // Bombs and equipment keep their factor until they next evaluate it.
    for (DuckBall* b : std::vector(duckBalls)) b->UpdateTimeScale();
    for (RingBall* b : std::vector(ringBalls)) b->UpdateTimeScale();
}

Task<void> BallControl::ComboReward() {
    GameControl* game = GameControl::Instance();
    // The lists are read again at every step, so bodies added meanwhile go too.
    while (!duckBalls.empty()) {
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
    if (duckLevelTotalDic.empty()) return false;
    for (const MaxScreenDuckCountByLevel& limit : config.maxScreenDuckCountByLevels) {
        bool named = std::find(limit.templateIds.begin(), limit.templateIds.end(), id) != limit.templateIds.end();
        auto count = duckLevelTotalDic.find(limit.level);
        if (named && count != duckLevelTotalDic.end() && count->second >= limit.count) return true;
    }
    return false;
}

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

void BallControl::UpdateDangerLevelCount(int last, int now) {
    if (int32_t* total = DangerTotal(last)) *total -= 1;
    if (int32_t* total = DangerTotal(now)) *total += 1;
}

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
    for (DuckBall* duck : std::vector(duckBalls)) {
        bool fits = duck->level == level || (level == 1 && duck->level == 0);
        if (duck->IsRun() && duck->IsReady() && fits) duck->UpdateSelectCircleState0(active, false);
    }
}

void BallControl::ShowDucksSelect(int level) { UpdateDucksSelect(level, true); }
void BallControl::HideDucksSelect(int level) { UpdateDucksSelect(level, false); }

}  // namespace fm
