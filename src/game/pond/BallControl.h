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
// One BodyList per kind of body (see BodyList.h for what a list promises).
#include <map>
#include <string>
#include <vector>

#include "data/SingleBehaviour.h"
#include "engine/Task.h"
#include "game/pond/Ball.h"
#include "game/bodies/DuckBall.h"
#include "game/pond/BodyList.h"

namespace fm {

class BombBall;
class BulletBase;
class EquipBall;
class GameObject;
class MeteoriteBall;
class RingBall;

class BallControl : public SingleBehaviour<BallControl> {
public:
    // Pause between two removals of the combo clearing.
    static constexpr double waitToClearBall = 0.03;

    BodyList<DuckBall> duckBalls;
    // The name the game controller and the spawner use for the duck list.
    BodyList<DuckBall>& duckList = duckBalls;
    BodyList<RingBall> ringBalls;
    BodyList<BombBall> bombBalls;
    BodyList<MeteoriteBall> meteoriteBalls;
    BodyList<EquipBall> equipBalls;
    BodyList<BulletBase> bullets;

    std::map<int32_t, int32_t> duckLevelTotalDic;
    int32_t duckLevelTotal = 0;
    int32_t ringLevelTotal = 0;
    int32_t needRingCount = 0;
    int32_t dangerLevel1Total = 0, dangerLevel2Total = 0, dangerLevel3Total = 0;
    int32_t DangerLevel1MaxTotal = 0, DangerLevel2MaxTotal = 0, DangerLevel3MaxTotal = 0;
    bool isInit = false;

    const std::vector<DuckBall*>& DuckBalls() const { return duckBalls; }
    const std::vector<RingBall*>& RingBalls() const { return ringBalls; }
    int DuckCount() const { return static_cast<int>(duckBalls.size()); }
    int RingCount() const { return static_cast<int>(ringBalls.size()); }
    bool IsInit() const { return isInit; }

    // Creation: the body comes from the pool under `parent`, registered and counted; null (logged)
    // when the template cannot be made or carries no body of the asked kind.
    Task<Ball*> CreateBall(std::string id, Ball::BallType ballType, GameObject* parent);
    Task<MeteoriteBall*> CreateMeteorite(std::string id, GameObject* parent);
    Task<EquipBall*> CreateEquip(std::string id, GameObject* parent);
    Task<BulletBase*> CreateBullet(std::string id, GameObject* parent);

    // Removal, called by the bodies' own Remove: off the list, totals down, back to the pool.
    void DelDuck(DuckBall* duck);
    void DelRing(RingBall* ring);
    void DelBomb(BombBall* bomb);
    void DelMeteorite(MeteoriteBall* meteorite);
    void DelEquip(EquipBall* equip);
    void DelBullet(BulletBase* bullet);

    void Init();
    void GameOver();
    void StartRun();
    void StopRun();
    void UpdateTimeScale();
    // The combo reward's clearing, one body every waitToClearBall seconds; spawn it.
    Task<void> ComboReward();
    void ComboRewardOver();
    void ClearAllDuck();
    void ClearAllRing();
    void ClearAllBomb();
    void ClearAllMeteorite();
    void ClearAllEquip();
    void ClearAllBullet();
    // Takes out the bombs and meteorites whose blast has gone off (left in the pond when it ended the game).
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
    int32_t* DangerTotal(int dangerLevel);
    void UpdateDucksSelect(int level, bool active);
};

}  // namespace fm
