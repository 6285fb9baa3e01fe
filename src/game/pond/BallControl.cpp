/*
 * Creates, lists, counts and removes the live bodies of the pond, and answers the questions that
 * limit new ones. A body is taken from the pool, matched to its kind's type, put on that kind's
 * list and only then announced to the kind through Joined; removal runs the same path backwards
 * through Left. Operations on the whole pond walk the kind slots in order and leave the
 * differences to each BodyKind. Init has to run before the danger gates mean anything, because it
 * loads their ceilings from the config.
 */
#include "game/pond/BallControl.h"

#include <algorithm>

#include "data/ObjectPool.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Scheduler.h"
#include "game/control/GameConfigData.h"
#include "game/pond/PondConfig.h"

namespace fm {

// Doubles once per level above 1, so level 4 gives 8. The result fits int32_t up to level 31.
int32_t BallControl::RingValue(int level) {
    int32_t value = 1;
    for (int i = 1; i < level; ++i) value *= 2;
    return value;
}

// ---- the lists ----

AnyBodyList& BallControl::MutableList(BodyKinds::Slot slot) const {
    // Lists are made on first use, even from const readers, which is why lists_ is mutable. Each
    // list sits behind its own pointer, so a reference handed out earlier survives this resize.
    // The slot must be a registered one; kNone must be caught by the caller.
    if (slot >= lists_.size()) lists_.resize(BodyKinds::Count());
    if (!lists_[slot]) lists_[slot] = BodyKinds::MakeList(slot);
    return *lists_[slot];
}

// ---- creation ----

Task<Behaviour*> BallControl::CreateOfKind(std::string id, BodyKinds::Slot slot, GameObject* parent) {
    // The id is taken by value because the coroutine still needs it after it has waited for the
    // pool.
    if (slot == BodyKinds::kNone) {
        Log::Error("template \"{}\": its kind of body was never registered; nothing made", id);
        co_return nullptr;
    }
    GameObject* go = co_await ObjectPool::Instance()->Pop(id, parent);
    if (!go) co_return nullptr;  // the pool logged why
    Behaviour* body = nullptr;
    for (const auto& behaviour : go->Behaviours())
        if ((body = BodyKinds::Cast(slot, behaviour.get()))) break;
    if (!body) {
        Log::Error("template \"{}\" has no {} to register; given back", id, BodyKinds::At(slot).Name());
        ObjectPool::Instance()->push(go);
        co_return nullptr;
    }
    // Set before the body is listed and announced, so the kind's Joined already finds the id in
    // place.
    if (auto* ball = BehaviourCast<Ball>(body)) ball->SetId(id);
    MutableList(slot).AddBody(body);
    BodyKinds::At(slot).Joined(*body);
    co_return body;
}

Task<Ball*> BallControl::CreateBall(std::string id, Ball::BallType ballType, GameObject* parent) {
    BodyKinds::Slot slot = BodyKinds::OfType(ballType);
    if (slot == BodyKinds::kNone) {
        Log::Error("template \"{}\": no kind of body is registered for kind {}; nothing made", id,
                   static_cast<int>(ballType));
        co_return nullptr;
    }
    Behaviour* body = co_await CreateOfKind(std::move(id), slot, parent);
    Ball* ball = BehaviourCast<Ball>(body);
    // A null body was already dealt with in CreateOfKind; only a body of a non-Ball type is
    // handled here.
    if (body && !ball) {
        // A kind of the records' vocabulary that is no Ball (the meteorite) is made through its own kind.
        Log::Error("kind {} makes no Ball; given back", BodyKinds::At(slot).Name());
        // By now the body is listed and counted, so it has to leave through its kind's removal
        // instead of going straight to the pool.
        BodyKinds::At(slot).Remove(*body);
    }
    co_return ball;
}

// ---- removal ----

void BallControl::ReleaseOfKind(Behaviour* body, BodyKinds::Slot slot) {
    // Left runs only if the body really was on the list, so a repeated removal cannot lower the
    // totals twice.
    if (slot != BodyKinds::kNone && MutableList(slot).TakeOffBody(body)) BodyKinds::At(slot).Left(*body);
    ObjectPool::Instance()->push(body->gameObject());
}

// ---- the game ----

void BallControl::Init() {
    // Clearing comes before the zeroing: removals change the totals through Left, and would
    // otherwise push fresh zeros below zero.
    ClearAll();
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
    // Lowered first, so code that runs during the removals already sees the game as not
    // initialised.
    isInit = false;
    ClearAll();
}

void BallControl::ClearKind(BodyKinds::Slot slot) {
    // The first body n times, n the count at the start: each removal takes its body off the list.
    const BodyKind& kind = BodyKinds::At(slot);
    AnyBodyList& list = MutableList(slot);
    // Counting once bounds the loop even if a removal adds bodies; the null check covers a removal
    // that takes off more than one.
    size_t n = list.Count();
    for (size_t i = 0; i < n; ++i)
        if (Behaviour* first = list.FrontBody()) kind.Remove(*first);
}

void BallControl::ClearAll() {
    for (BodyKinds::Slot slot = 0; slot < BodyKinds::Count(); ++slot) ClearKind(slot);
}

void BallControl::ClearBlownHazards() {
    for (BodyKinds::Slot slot = 0; slot < BodyKinds::Count(); ++slot) {
        const BodyKind& kind = BodyKinds::At(slot);
        // ForEachBody walks a copy, so removing bodies from inside the callback is allowed.
        List(slot).ForEachBody([&kind](Behaviour& b) {
            if (kind.HasBlown(b)) kind.Remove(b);
        });
    }
}

void BallControl::StartRun() {
    // Copies: a body's start must not disturb the walk.
    for (BodyKinds::Slot slot = 0; slot < BodyKinds::Count(); ++slot) {
        const BodyKind& kind = BodyKinds::At(slot);
        List(slot).ForEachBody([&kind](Behaviour& b) { kind.StartRun(b); });
    }
}

void BallControl::StopRun() {
    for (BodyKinds::Slot slot = 0; slot < BodyKinds::Count(); ++slot) {
        const BodyKind& kind = BodyKinds::At(slot);
        List(slot).ForEachBody([&kind](Behaviour& b) { kind.StopRun(b); });
    }
}

void BallControl::UpdateTimeScale() {
    for (BodyKinds::Slot slot = 0; slot < BodyKinds::Count(); ++slot) {
        const BodyKind& kind = BodyKinds::At(slot);
        List(slot).ForEachBody([&kind](Behaviour& b) { kind.FollowTimeScale(b); });
    }
}

// Kinds are cleared strictly in slot order: a later kind waits until the one before is done. In
// the one-by-one case ComboClear must take the body off its list, or the loop would meet the same
// body again. The pause also follows the last body, so ten bodies take about 0.3 seconds.
Task<void> BallControl::ComboReward() {
    for (BodyKinds::Slot slot = 0; slot < BodyKinds::Count(); ++slot) {
        const BodyKind& kind = BodyKinds::At(slot);
        AnyBodyList& list = MutableList(slot);
        switch (kind.ComboClearingWay()) {
            case BodyKind::ComboClearing::OneByOne:
                // The list is read again at every step, so bodies added meanwhile go too.
                while (Behaviour* first = list.FrontBody()) {
                    kind.ComboClear(*first);
                    co_await WaitSeconds{waitToClearBall};
                }
                break;
            case BodyKind::ComboClearing::Hidden:
                list.ForEachBody([](Behaviour& b) { b.gameObject()->SetActive(false); });
                break;
            case BodyKind::ComboClearing::AllAtOnce: ClearKind(slot); break;
        }
    }
}

void BallControl::ComboRewardOver() {
    for (BodyKinds::Slot slot = 0; slot < BodyKinds::Count(); ++slot)
        if (BodyKinds::At(slot).ComboClearingWay() == BodyKind::ComboClearing::Hidden)
            List(slot).ForEachBody([](Behaviour& b) { b.gameObject()->SetActive(true); });
}

// ---- gates and totals ----

bool BallControl::IsCanCreateDuck(int max) const { return duckLevelTotal < max; }

// Both sides are ring value, not a number of rings. With 5 needed and 4 present another ring is
// allowed whatever its level, so the total may end above the need.
bool BallControl::IsCanCreateRing(bool isCheckNeedRing) const {
    // Without the check, a fixed ceiling keeps the pond from filling with rings.
    return isCheckNeedRing ? ringLevelTotal < needRingCount : ringLevelTotal < 30;
}

// The first kind that states a limit for this id decides alone; the per-level duck limits are
// consulted only when none does.
bool BallControl::IsExceedMaxScreenDuckCount(const std::string& id) const {
    for (BodyKinds::Slot slot = 0; slot < BodyKinds::Count(); ++slot)
        if (auto limit = BodyKinds::At(slot).ScreenLimit(id)) return static_cast<int>(List(slot).Count()) >= *limit;
    if (duckLevelTotalDic.empty()) return false;
    const GameConfigData& config = PondConfig();
    for (const MaxScreenDuckCountByLevel& limit : config.maxScreenDuckCountByLevels) {
        bool named = std::find(limit.templateIds.begin(), limit.templateIds.end(), id) != limit.templateIds.end();
        auto count = duckLevelTotalDic.find(limit.level);
        // Reaching the limit already counts as exceeding it: with a limit of 3 and three ducks of
        // that level present, a fourth is refused.
        if (named && count != duckLevelTotalDic.end() && count->second >= limit.count) return true;
    }
    return false;
}

// Draws without replacement until an id is below its limit. With three ids, if index 1 is refused
// the candidates become 0 and 2, and position 1 then means index 2, hence the lookup through
// candidates. Returns -1 when ids is empty or every id is at its limit.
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

// The argument is one below the level whose room is tested: 0 asks about danger level 1. Values
// outside 0 to 2 are not limited.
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

// Going from 1 to 2 moves one count across; from 0 to 1 only adds, and from 3 to -1 only
// subtracts. The ceilings are not checked here, so callers ask CheckUpdateLifeTime themselves.
void BallControl::UpdateDangerLevelCount(int last, int now) {
    if (int32_t* total = DangerTotal(last)) *total -= 1;
    if (int32_t* total = DangerTotal(now)) *total += 1;
}

// A level 3 duck adds 3 to the level sum, 1 to the count for level 3 and 4 to the ring value
// needed.
void BallControl::AddDuckLevel(int level) {
    duckLevelTotal += level;
    duckLevelTotalDic[level] += 1;
    needRingCount += RingValue(level);
}

// Must be given the same level that was added, or the three totals drift apart. The dictionary
// entry stays behind at zero.
void BallControl::RemoveDuckLevel(int level) {
    duckLevelTotal -= level;
    duckLevelTotalDic[level] -= 1;
    needRingCount -= RingValue(level);
}

void BallControl::AddRingLevel(int level) { ringLevelTotal += RingValue(level); }

// ---- highlights ----

void BallControl::UpdateDucksSelect(int level, bool active) {
    // Walks a copy, so the list may change while the ducks update their circles.
    for (DuckBall* duck : std::vector<DuckBall*>(DuckBalls().Items())) {
        // Level 0 ducks answer to level 1, in line with RingValue, which gives both the value 1.
        bool fits = duck->level == level || (level == 1 && duck->level == 0);
        if (duck->IsRun() && duck->IsReady() && fits) duck->UpdateSelectCircleState0(active, false);
    }
}

void BallControl::ShowDucksSelect(int level) { UpdateDucksSelect(level, true); }
void BallControl::HideDucksSelect(int level) { UpdateDucksSelect(level, false); }

}  // namespace fm
