/*
 * Drives the surfacing cycle shared by the boss's parts. Update counts the wait down in state 0
 * and calls Show, counts the stay in state 1 and calls Hide, then leaves state -1 alone until
 * OnSunk reports the end of the sinking and the wait begins again. Subclasses shape the cycle
 * through the On... hooks and draw its lengths in GetCdTime and GetIdleTime. Hurt shows the hit on
 * the part and passes the damage to the boss, which holds the life.
 */
#include "level/EnemyBossObjBase.h"

#include "data/ObjectPool.h"
#include "engine/GameObject.h"
#include "engine/JsonReader.h"
#include "engine/Log.h"
#include "engine/gfx/SpriteRenderer.h"
#include "game/combo/GameCombo.h"
#include "game/control/GameControl.h"
#include "game/control/ObjectLinks.h"
#include "game/control/GameConfigData.h"
#include "game/pond/PondConfig.h"
#include "level/EnemyBoss.h"
#include "level/EnemyBossAnim.h"

namespace fm {
namespace {

constexpr Color kHurtTint{1.0f, 0.35f, 0.35f, 1.0f};
constexpr float kHurtSeconds = 0.5f;

}  // namespace

void EnemyBossObjBase::ReadFields(JsonReader& fields) {
    hurtSpriteLink = fields.String("hurtSprite", "");
    animLink = fields.String("anim", "");
}

GameObject* EnemyBossObjBase::Link(const std::string& path, const char* field) {
    return path.empty() ? nullptr : ObjectLinks::FindObject(Object(), path, field);
}

void EnemyBossObjBase::Awake() {
    // A missing hurtSprite only costs the red tint, so it is not logged here; a missing anim is.
    if (GameObject* o = Link(hurtSpriteLink, "hurtSprite")) hurtSprite = o->GetBehaviour<SpriteRenderer>();
    if (GameObject* o = Link(animLink, "anim")) anim = o->GetBehaviour<EnemyBossAnim>();
    if (!anim) Log::Error("\"{}\": a boss part needs its surfacing motion (anim); it will not surface", Object().Name());
}

bool EnemyBossObjBase::IsRun() const { return boss && boss->IsRun(); }

bool EnemyBossObjBase::CycleRuns() const {
    GameControl* game = GameControl::Instance();
    GameCombo* combo = game->GetGameCombo();
    return game->IsRun() && !(combo && combo->isComboRewarding) && IsRun();
}

// Clears what an earlier loan from the pool left behind. cdTime is not reset here, so a part that
// must wait before its first rise draws it in OnInit, which therefore runs last.
void EnemyBossObjBase::Init(EnemyBoss* _boss) {
    boss = _boss;
    isForceHide = false;
    isHurt = false;
    if (anim) anim->Init(this);
    state = 0;
    hurtTime = 0;
    isShow = false;
    currentCdTime = 0;
    currentIdleTime = 0;
    if (hurtSprite) hurtSprite->color = Color{};
    UpdateTimeScale(PondConfig().TimeScaleDefault, -1);
    OnInit();
}

void EnemyBossObjBase::Update(float dt) {
    // While the part is held or the fight is paused, everything below stands still, including the
    // tint and freeze countdowns.
    if (!CycleRuns() || isForceHide) return;
    if (state == 1) {
        // The cycle runs in scaled time: at scale 0.5 a stay of 4 lasts 8 seconds. The tint and
        // freeze countdowns below use plain dt.
        currentIdleTime += dt * currentTimeScale;
        if (currentIdleTime >= idleTime) Hide();
    } else if (state == 0) {
        currentCdTime += dt * currentTimeScale;
        if (currentCdTime >= cdTime) {
            if (OnCheckIsCanShow()) Show();
            else currentCdTime -= 1;  // asks again a second later
        }
    }
    OnUpdate(dt);
    // Reads isShow after the cycle step, so a part shown in this frame already gets its first dt.
    if (isShow) OnShowUpdate(dt);
    if (isHurt) {
        hurtTime -= dt;
        if (hurtTime <= 0) {
            if (hurtSprite) hurtSprite->color = Color{};
            isHurt = false;
        }
    }
    if (timeScale != 1) {
        resetTime -= dt;
        if (resetTime <= 0) {
            timeScale = 1;
            SetTimeScale();
        }
    }
}

void EnemyBossObjBase::Show() {
    currentCdTime = 0;
    currentIdleTime = 0;
    state = 1;
    isShow = true;
    idleTime = GetIdleTime();
    OnShow();
}

// Skips both the wait and OnCheckIsCanShow.
void EnemyBossObjBase::ForceShow() { Show(); }

void EnemyBossObjBase::Hide() {
    isShow = false;
    currentCdTime = 0;
    currentIdleTime = 0;
    state = -1;
    // Drawn as the sinking starts but counted only after OnSunk has set state 0, so the time spent
    // sinking is not part of the wait.
    cdTime = GetCdTime();
    OnHide();
}

void EnemyBossObjBase::ForceHide() {
    isForceHide = true;
    if (anim) anim->PlayHide();
    currentCdTime = 0;
    OnForceHide();
}

// Resets the counters again because ForceHide can sink a part without going through Hide.
void EnemyBossObjBase::OnSunk() {
    state = 0;
    isShow = false;
    currentCdTime = 0;
    currentIdleTime = 0;
    OnAnimHideAfter();
}

void EnemyBossObjBase::Hurt(int damage, Vec2 pos) {
    GameControl::Instance()->CreateUiEffectText(damage, pos, "EnemyBossDamageText");
    // The hurt puff at the hit, so a player sees where the blow landed as well as the number.
    GameControl::Instance()->CreateBossHurtSmoke(pos);
    if (hurtSprite) hurtSprite->color = kHurtTint;
    isHurt = true;
    hurtTime = kHurtSeconds;
    // May change the boss's state and force this very part down, all before OnHurt runs. A second
    // hit during the tint simply restarts its half second.
    if (boss) boss->Hurt(damage);
    OnHurt(damage);
}

void EnemyBossObjBase::Remove() {
    // Without a boss IsRun answers false, so the cycle stops.
    boss = nullptr;
    ObjectPool::Instance()->push(&Object());
}

void EnemyBossObjBase::UpdateTimeScale(float v, float _resetTime) {
    timeScale = v;
    resetTime = _resetTime == -1 ? PondConfig().TimeScaleResetTime : _resetTime;
    SetTimeScale();
}

void EnemyBossObjBase::SetTimeScale() {
    // The part's own scale replaces the game's and is not multiplied with it: 0.2 here during a
    // game scale of 0.5 gives 0.2. Exactly 1 means the part has no scale of its own.
    currentTimeScale = timeScale != 1 ? timeScale : GameControl::Instance()->TimeScale();
    UpdateAnimTimeScale();
}

void EnemyBossObjBase::ResetTimeScale() {
    timeScale = 1;
    SetTimeScale();
}

void EnemyBossObjBase::UpdateAnimTimeScale() {
    if (anim) anim->UpdateTimeScale(currentTimeScale);
    OnUpdateAnimTimeScale();
}

}  // namespace fm
