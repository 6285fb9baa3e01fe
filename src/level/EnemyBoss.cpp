/*
 * Runs one boss fight with parts borrowed from the pool. Create takes a boss and starts Init,
 * which gathers the body and the tentacles and then sets isReady; StartRun waits for that before
 * setting isRun. From then on Update times the opening state, Hurt lowers the shared life and
 * moves the state on at its thresholds, and ChangeState turns each state into holds and releases
 * on the parts. Init and the wait behind StartRun compare generation_ after their awaits, because
 * Remove or a newer Init may have taken over the boss meanwhile.
 */
#include "level/EnemyBoss.h"

#include "data/ObjectPool.h"
#include "engine/GameObject.h"
#include "engine/JsonReader.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Scheduler.h"
#include "game/combo/GameCombo.h"
#include "game/control/GameControl.h"
#include "game/pond/WallControl.h"
#include "level/EnemyBossBody.h"
#include "level/EnemyBossTentacle.h"

namespace fm {
namespace {

// Tentacle lanes keep this far from every wall, so a strike never reaches past the pond's edge.
constexpr float kLaneWallMargin = 3;

// Null covers both a failed pop and a template without the behaviour, so callers need one check.
// In the second case the object goes back first, or it would stay on loan with nobody holding it.
template <class T>
Task<T*> PopPart(const char* name, GameObject* parent) {
    GameObject* go = co_await ObjectPool::Instance()->Pop(name, parent);
    if (!go) co_return nullptr;
    T* part = go->GetBehaviour<T>();
    if (!part) {
        Log::Error("template \"{}\" carries no {}; the boss goes without it", name, name);
        ObjectPool::Instance()->push(go);
    }
    co_return part;
}

}  // namespace

Ref<EnemyBoss> EnemyBoss::current_;

// A boss whose object is inactive counts as none, even between its Init and its Remove.
EnemyBoss* EnemyBoss::Current() {
    EnemyBoss* boss = current_.Get();
    return boss && boss->gameObject()->ActiveInHierarchy() ? boss : nullptr;
}

EnemyBoss::Strength EnemyBoss::ForLevel(int levelIndexTotal) {
    if (levelIndexTotal == 9) return {300, 2};
    return {400, 3};
}

Task<EnemyBoss*> EnemyBoss::Create(int levelIndexTotal, GameObject* parent) {
    EnemyBoss* boss = co_await PopPart<EnemyBoss>("EnemyBoss", parent);
    if (!boss) co_return nullptr;
    boss->Object().SetWorldPosition({0, 0});
    Strength s = ForLevel(levelIndexTotal);
    // Started, not awaited: the caller gets the boss while parts may still be arriving, which
    // leaves it time to fill the callbacks before StartRun.
    boss->StartTask(boss->Init(s.life, s.tentacleCount));
    co_return boss;
}

void EnemyBoss::ReadFields(JsonReader& fields) {
    initIdleTime = fields.Float("initIdleTime", initIdleTime);
    supLifeInToBodyState = fields.Int("supLifeInToBodyState", supLifeInToBodyState);
    supLifeInToLast = fields.Int("supLifeInToLast", supLifeInToLast);
}

Task<void> EnemyBoss::Init(int _life, int _tentacleCount) {
    // Remembered before the first await; a later Init or Remove makes generation_ differ from this
    // copy.
    uint32_t mine = ++generation_;
    life = currentLife = _life;
    tentacleCount = _tentacleCount;
    isReady = false;
    isRun = false;
    bossBody = nullptr;
    bossTentacles.clear();
    current_.Reset(this);
    UpdateLifeUi();

    Ref<EnemyBoss> self(this);
    EnemyBossBody* body = co_await PopPart<EnemyBossBody>("EnemyBossBody", &Object());
    // self is tested first, since generation_ cannot be read once the boss is gone. The part that
    // just arrived is in no list yet, so it has to be given back here.
    if (!self || generation_ != mine) {
        if (body) body->Remove();
        co_return;
    }
    if (body) {
        body->Init(this);
        body->Object().SetWorldPosition({0, 0});
        bossBody = body;
    }

    WallControl* walls = WallControl::Instance();
    float bottom = walls->DownWallPos().y + kLaneWallMargin;
    float top = walls->TopWallPos().y - kLaneWallMargin;
    float left = walls->LeftWallPos().x + kLaneWallMargin;
    float right = walls->RightWallPos().x - kLaneWallMargin;
    // The height is cut into 2n - 1 equal strips, and the tentacles take every other one, which
    // leaves a gap between neighbouring lanes. With 3 tentacles and 20 units, h is 4 and the lanes
    // cover 0 to 4, 8 to 12 and 16 to 20 above bottom.
    float h = (top - bottom) / static_cast<float>(2 * tentacleCount - 1);
    for (int i = 0; i < tentacleCount; ++i) {
        EnemyBossTentacle* t = co_await PopPart<EnemyBossTentacle>("EnemyBossTentacle", &Object());
        if (!self || generation_ != mine) {
            if (t) t->Remove();
            co_return;
        }
        // A tentacle that cannot be made leaves its lane empty; the others keep their places and
        // the fight still becomes ready.
        if (!t) continue;
        t->Init(this);
        t->SetPosRange({left, bottom + 2 * i * h}, {right, bottom + (2 * i + 1) * h});
        bossTentacles.push_back(t);
    }
    currentInitIdleTime = 0;
    isReady = true;
    Log::Info("boss: life {}, tentacles {}", life, bossTentacles.size());
    // Comes last, as it surfaces the body fetched above. Until here currentState may still hold
    // the previous fight's value, which does no harm because Update and Hurt do nothing while
    // isRun is false.
    ChangeState(BossState::初始);
}

void EnemyBoss::StartRun() { StartTask(WaitUntilReadyThenRun()); }

Task<void> EnemyBoss::WaitUntilReadyThenRun() {
    // A boss given back to the pool and made again meanwhile is another fight.
    uint32_t mine = generation_;
    // Frame by frame: no part acts before every part exists.
    while (!isReady) co_await NextFrame{};
    if (generation_ != mine) co_return;
    isRun = true;
    UpdateTimeScale();
    // The bar may have been connected after Init: it hears the life as the fight starts.
    UpdateLifeUi();
}

// Only the opening state ends by time. The clock stands still while the game is stopped or a combo
// reward plays, and it ignores the time scale.
void EnemyBoss::Update(float dt) {
    GameControl* game = GameControl::Instance();
    GameCombo* combo = game->GetGameCombo();
    if (!game->IsRun() || (combo && combo->isComboRewarding) || !isRun || currentState != BossState::初始) return;
    currentInitIdleTime += dt;
    if (currentInitIdleTime >= initIdleTime) ChangeState(BossState::触手攻击状态);
}

// Entering a state acts on the parts once; afterwards they follow their own cycles. The opening
// state surfaces the body without its usual wait, and the tentacles' own check keeps them down
// while it is up.
void EnemyBoss::ChangeState(BossState state) {
    currentState = state;
    switch (state) {
        case BossState::初始:
            if (bossBody) bossBody->ForceShow();
            break;
        case BossState::触手攻击状态:
            if (bossBody) bossBody->ForceHide();
            break;
        case BossState::本体出现状态:
            if (bossBody) bossBody->UnForceHide();
            break;
        case BossState::最后状态:
            for (EnemyBossTentacle* t : bossTentacles) t->ForceHide();
            if (bossBody) bossBody->UnForceHide();
            break;
    }
}

// Hits before the fight starts or after the death change nothing. With the default thresholds, a
// hit for 20 at life 160 leaves 140 and brings on 本体出现状态; a later hit that leaves 50 or less
// brings on 最后状态.
void EnemyBoss::Hurt(int damage) {
    if (!isRun) return;
    currentLife -= damage;
    if (currentState == BossState::本体出现状态) {
        if (currentLife <= supLifeInToLast) ChangeState(BossState::最后状态);
    } else if (currentState == BossState::初始 || currentState == BossState::触手攻击状态) {
        if (currentLife <= supLifeInToBodyState) ChangeState(BossState::本体出现状态);
        else if (currentLife <= supLifeInToLast) ChangeState(BossState::最后状态);
    }
    if (currentLife <= 0) currentLife = 0;
    Log::Info("boss: hit for {}, life {}", damage, currentLife);
    if (currentLife == 0) Die();
    UpdateLifeUi();
}

// A life equal to a threshold already counts as past it, matching the comparisons in Hurt: by
// default 150 gives 1 and 50 gives 2.
int EnemyBoss::LifeColorIndex(int lifeLeft) const {
    if (lifeLeft > supLifeInToBodyState) return 0;
    if (lifeLeft > supLifeInToLast) return 1;
    return 2;
}

void EnemyBoss::UpdateLifeUi() {
    // Life 0 before any Init would divide by zero. At 140 of 400 the rate is 0.35.
    float rate = life > 0 ? static_cast<float>(currentLife) / static_cast<float>(life) : 0;
    if (onUpdateBossHp) onUpdateBossHp(currentLife, rate, LifeColorIndex(currentLife));
}

void EnemyBoss::Die() {
    // Cleared before the callback, so further hits are ignored and onBossDie is not called twice
    // for one fight.
    isRun = false;
    GameControl::Instance()->CreateBossHurtSmoke(Object().WorldPosition());
    Log::Info("boss defeated");
    if (onBossDie) onBossDie();
}

void EnemyBoss::BossBodyShow() {
    if (currentState == BossState::最后状态) return;
    for (EnemyBossTentacle* t : bossTentacles) t->ForceHide();
}

// Without the early return, a body sinking in 最后状态 would release the tentacles that state holds
// down for good.
void EnemyBoss::BossBodyHide() {
    if (currentState == BossState::最后状态) return;
    for (EnemyBossTentacle* t : bossTentacles) t->UnForceHide();
}

void EnemyBoss::ForceHide() {
    if (bossBody) bossBody->ForceHide();
    for (EnemyBossTentacle* t : bossTentacles) t->ForceHide();
}

// Releases only the parts the current state lets surface: the tentacles in 触手攻击状态, both in 本体出现状态,
// the body alone in the other two.
void EnemyBoss::UnForceHide() {
    if (currentState == BossState::触手攻击状态 || currentState == BossState::本体出现状态)
        for (EnemyBossTentacle* t : bossTentacles) t->UnForceHide();
    if (currentState != BossState::触手攻击状态 && bossBody) bossBody->UnForceHide();
}

void EnemyBoss::UpdateTimeScale() {
    if (bossBody) bossBody->SetTimeScale();
    for (EnemyBossTentacle* t : bossTentacles) t->SetTimeScale();
}

// A tentacle counts as up from the start of its warning, before its picture rises, and no longer
// once Hide has begun to sink it. With no tentacles the answer is true.
bool EnemyBoss::IsCheckBodyCanShow() const {
    for (const EnemyBossTentacle* t : bossTentacles)
        if (t->IsShow()) return false;
    return true;
}

// 最后状态 shortens the wait below, and GetBodyIdleTime lengthens the stay.
float EnemyBoss::GetBodyCdTime() const {
    if (currentState == BossState::最后状态) return static_cast<float>(Random::Range(5, 8));
    return static_cast<float>(Random::Range(10, 15));
}

float EnemyBoss::GetBodyIdleTime() const {
    if (currentState == BossState::最后状态) return static_cast<float>(Random::Range(5, 10));
    return static_cast<float>(Random::Range(3, 6));
}

// The new generation comes first, so an Init still waiting hands its late part back instead of
// adding it to a returned boss. The callbacks are dropped because the pooled object may serve
// another fight, which must not call into this one.
void EnemyBoss::Remove() {
    ++generation_;
    isRun = false;
    isReady = false;
    if (bossBody) bossBody->Remove();
    bossBody = nullptr;
    for (EnemyBossTentacle* t : bossTentacles) t->Remove();
    bossTentacles.clear();
    onUpdateBossHp = nullptr;
    onBossDie = nullptr;
    if (current_.Get() == this) current_.Reset();
    ObjectPool::Instance()->push(&Object());
}

}  // namespace fm
