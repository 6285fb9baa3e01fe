#pragma once
// The boss of a run's last level: one body at the pond's centre and a tentacle per lane, sharing one
// life. Its state decides which parts surface: at first the body shows (tentacles wait while it is up);
// after initIdleTime the tentacles strike while the body stays down; at supLifeInToBodyState the body
// and the tentacles take turns; at supLifeInToLast the tentacles stay down for good and the body
// cycles faster. At life 0 it dies and the level is won.
//
// Making one: `EnemyBoss::Create(levelIndexTotal, parent)` takes the "EnemyBoss" template from the pool
// and starts Init with the life and tentacles of that run length (ForLevel); the level controller then
// fills onUpdateBossHp and onBossDie and calls StartRun, which waits until every part exists. Remove
// gives every part and the boss back to the pool.
#include <cstdint>
#include <functional>
#include <vector>

#include "data/PoolRefList.h"
#include "engine/Behaviour.h"
#include "engine/Math.h"
#include "engine/Scene.h"
#include "engine/Task.h"

namespace fm {

class EnemyBossBody;
class EnemyBossTentacle;
class GameObject;

class EnemyBoss : public Behaviour {
public:
    enum class BossState : int32_t { 初始 = 0, 触手攻击状态 = 1, 本体出现状态 = 2, 最后状态 = 3 };

    struct Strength {
        int32_t life = 400;
        int32_t tentacleCount = 3;
    };
    // The boss of a run of `levelIndexTotal` levels: the short run (9 levels before the boss) meets a
    // weaker one.
    static Strength ForLevel(int levelIndexTotal);
    // Takes "EnemyBoss" from the pool under `parent` and starts its Init; null (logged) when the
    // template cannot be made.
    static Task<EnemyBoss*> Create(int levelIndexTotal, GameObject* parent);
    // The boss in the pond now (from its Init until its Remove); null on every other level.
    static EnemyBoss* Current();

    BossState currentState = BossState::初始;
    float initIdleTime = 10;
    int32_t supLifeInToBodyState = 150;
    int32_t supLifeInToLast = 50;
    int32_t tentacleCount = 0;
    int32_t life = 0;
    float currentInitIdleTime = 0;
    int32_t currentLife = 0;
    // The parts are pooled apart from the boss: held as references to their loan.
    PoolRef<EnemyBossBody> bossBody;
    PoolRefList<EnemyBossTentacle> bossTentacles;
    bool isRun = false;
    bool isReady = false;

    // Told the life left, its share of the full life and the bar's colour index (0, 1, 2) after every
    // change; told once when the boss dies.
    std::function<void(int currentLife, float lifeRate, int colorIndex)> onUpdateBossHp;
    std::function<void()> onBossDie;

    BossState CurrentState() const { return currentState; }
    bool IsRun() const { return isRun; }
    bool IsReady() const { return isReady; }

    // Asynchronous: the parts come from the pool over the next frames; isReady once all are in.
    Task<void> Init(int _life, int _tentacleCount);
    void StartRun();
    void StopRun() { isRun = false; }
    void ChangeState(BossState state);
    void Hurt(int damage);
    void Die();
    void UpdateLifeUi();
    // The bar's colour index for `lifeLeft`: 0 above the body threshold, 1 above the last, else 2.
    int LifeColorIndex(int lifeLeft) const;
    void BossBodyShow();
    void BossBodyHide();
    void ForceHide();
    void UnForceHide();
    void UpdateTimeScale();
    bool IsCheckBodyCanShow() const;
    float GetBodyCdTime() const;
    float GetBodyIdleTime() const;
    void Remove();

    void ReadFields(JsonReader& fields) override;
    void Update(float dt) override;

private:
    Task<void> WaitUntilReadyThenRun();
    static Ref<EnemyBoss> current_;
    // Bumped by Init and Remove, so a set-up still waiting for its parts knows it was overtaken.
    uint32_t generation_ = 0;
};

}  // namespace fm
