#pragma once
// The registry of every live pond body. It hands out new bodies from the pool and counts them, takes
// them back when they are removed, and keeps the totals the rest of the game uses as gates:
//   duckLevelTotal   sum of the ducks' levels (the spawner stops adding ducks at a cap)
//   needRingCount    ring value it takes to rescue every duck, in level-1 rings (2^(level-1) each)
//   ringLevelTotal   ring value present, likewise
//   dangerLevelNTotal  ducks at each danger level (ducks queue up near drowning instead of all at once)
// It also starts, stops and clears the whole pond, spreads a change of the pond's speed factor, and
// runs the body-by-body clearing of the combo reward.
//
// Bodies are kept in one list per registered kind (BodyKinds, BodyList.h for what a list promises): a
// kind's own code reads its list with Bodies<T>(), creates with Create<T> and gives back with Release.
// What differs between kinds (totals, clearing, start and stop) each kind says itself (BodyKind.h).
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "data/SingleBehaviour.h"
#include "engine/Task.h"
#include "game/bodies/DuckBall.h"
#include "game/bodies/RingBall.h"
#include "game/pond/Ball.h"
#include "game/pond/BodyKinds.h"
#include "game/pond/BodyList.h"

namespace fm {

class GameObject;

class BallControl : public SingleBehaviour<BallControl> {
public:
    // Pause between two removals of the combo clearing.
    static constexpr double waitToClearBall = 0.03;

    std::map<int32_t, int32_t> duckLevelTotalDic;
    int32_t duckLevelTotal = 0;
    int32_t ringLevelTotal = 0;
    int32_t needRingCount = 0;
    int32_t dangerLevel1Total = 0, dangerLevel2Total = 0, dangerLevel3Total = 0;
    int32_t DangerLevel1MaxTotal = 0, DangerLevel2MaxTotal = 0, DangerLevel3MaxTotal = 0;
    bool isInit = false;

    // The live bodies of the kind whose bodies are T (empty for a kind nobody registered).
    template <class T>
    const BodyList<T>& Bodies() const {
        BodyKinds::Slot slot = BodyKinds::SlotOf<T>();
        if (slot == BodyKinds::kNone) {
            static const BodyList<T> none;
            return none;
        }
        return static_cast<const BodyList<T>&>(List(slot));
    }
    const BodyList<DuckBall>& DuckBalls() const { return Bodies<DuckBall>(); }
    const BodyList<RingBall>& RingBalls() const { return Bodies<RingBall>(); }
    int DuckCount() const { return static_cast<int>(DuckBalls().size()); }
    int RingCount() const { return static_cast<int>(RingBalls().size()); }
    bool IsInit() const { return isInit; }
    // The bodies of the kind in `slot`, kind-blind.
    const AnyBodyList& List(BodyKinds::Slot slot) const {
        if (slot < lists_.size() && lists_[slot]) return *lists_[slot];
        return MutableList(slot);
    }

    // Creation: the body comes from the pool under `parent`, registered and counted; null (logged)
    // when the template cannot be made or carries no body of the asked kind.
    Task<Ball*> CreateBall(std::string id, Ball::BallType ballType, GameObject* parent);
    template <class T>
    Task<T*> Create(std::string id, GameObject* parent) {
        Behaviour* body = co_await CreateOfKind(std::move(id), BodyKinds::SlotOf<T>(), parent);
        co_return static_cast<T*>(body);
    }
    // Removal, called by the bodies' own Remove: off the list, totals down, back to the pool. A body
    // removed a second time is not listed any more; only the pool hears of it (and logs it).
    template <class T>
    void Release(T* body) {
        if (body) ReleaseOfKind(body, BodyKinds::SlotOf<T>());
    }

    void Init();
    void GameOver();
    void StartRun();
    void StopRun();
    void UpdateTimeScale();
    // The combo reward's clearing, kind by kind, one body every waitToClearBall seconds; spawn it.
    Task<void> ComboReward();
    void ComboRewardOver();
    // Removes every body of every kind, each through its own removal (so the totals fall with them).
    void ClearAll();
    // Takes out the bodies whose blast has gone off (left in the pond when it ended the game).
    void ClearBlownHazards();

    bool IsCanCreateDuck(int maxScreenDuckLevelTotal) const;
    bool IsCanCreateRing(bool isCheckNeedRing) const;
    bool IsExceedMaxScreenDuckCount(const std::string& id) const;
    int GetRandomIdIndex(const std::vector<std::string>& ids) const;
    bool CheckUpdateLifeTime(int dangerLevel) const;
    void UpdateDangerLevelCount(int lastDangerLevel, int newDangerLevel);
    void AddDuckLevel(int level);
    void RemoveDuckLevel(int level);
    void AddRingLevel(int level);

    void ShowDucksSelect(int level);
    void HideDucksSelect(int level);

    // The ring value of one body of `level`, in level-1 rings: 2^(level-1), and 1 for level 1 or below.
    static int32_t RingValue(int level);

private:
    AnyBodyList& MutableList(BodyKinds::Slot slot) const;
    Task<Behaviour*> CreateOfKind(std::string id, BodyKinds::Slot slot, GameObject* parent);
    void ReleaseOfKind(Behaviour* body, BodyKinds::Slot slot);
    void ClearKind(BodyKinds::Slot slot);
    int32_t* DangerTotal(int dangerLevel);
    void UpdateDucksSelect(int level, bool active);

    // By kind slot; made as the kinds are first asked for (kinds register before any game).
    mutable std::vector<std::unique_ptr<AnyBodyList>> lists_;
};

}  // namespace fm
