#include "game/pond/HandControl.h"

#include "data/GameData.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/gfx/Camera.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/bodies/BombBall.h"
#include "game/bodies/DuckBall.h"
#include "game/combo/GameCombo.h"
#include "game/control/GameControl.h"
#include "game/control/MergeRules.h"
#include "game/bodies/RingBall.h"
#include "game/pond/BossPart.h"
#include "game/modes/IGameMode.h"

namespace fm {
namespace {

template <class T>
T* OwnerOf(GameObject* o) {
    for (; o; o = o->Parent())
        if (T* t = o->GetBehaviour<T>()) return t;
    return nullptr;
}

Collider2D* QueryAt(Vec2 screenPos, ConfigData::LayerName layer) {
    PhysicsWorld* world = PhysicsWorld::Find();
    if (!world) return nullptr;
    return world->OverlapPoint(Camera::Main().ScreenToWorld(screenPos), ConfigData::GetLayer(layer));
}

// The pond ignores a touch that began on a widget.
bool TouchForPond() { return Input::Main().HasTouch() && !Input::Main().TouchTakenByUi(); }

}  // namespace

Ball* HandControl::BallAt(Vec2 screenPos) {
    Collider2D* collider = QueryAt(screenPos, ConfigData::LayerName::HandTriggerRange);
    return collider ? OwnerOf<Ball>(collider->gameObject()) : nullptr;
}

bool HandControl::HandDown() const { return TouchForPond() && Input::Main().Began(); }
// A touch taken away (the window lost focus) lets go like a lift, so no body stays in a hand without a
// finger.
bool HandControl::HandUp() const { return TouchForPond() && (Input::Main().Ended() || Input::Main().Canceled()); }
Vec2 HandControl::GetHandPos() const { return Input::Main().FirstTouch().position; }

void HandControl::Update(float dt) {
    GameControl* game = GameControl::Instance();
    if (!game->IsRun()) return;
    if (game->CurrentMode().IsWin()) return;

    GameCombo* combo = game->GetGameCombo();
    if (combo && combo->isComboRewarding) {
        if (HandDown()) HandDownReward(GetHandPos());
        return;
    }

    if (lastHoldBall) {
        handUpToClearLastHoldTime -= dt;
        if (handUpToClearLastHoldTime <= 0) lastHoldBall.Reset();
    }
    if (!currentHoldBall) {
        // A held body that left the pond (merged away by someone else, pooled) lets go of the finger.
        if (HandDown()) HandDown(GetHandPos());
        return;
    }
    if (HandUp()) HandUp(GetHandPos());
    // A touch the UI took never moves a pond body; if one begins while a body is still held, the finger
    // that held it is gone, so the body is let go where it is.
    else if (Input::Main().Began() && Input::Main().TouchTakenByUi()) Release(currentHoldBall.Get());
    else if (TouchForPond()) HandMove(GetHandPos());
}

void HandControl::HandDownReward(Vec2 screenPos) {
    if (Collider2D* collider = QueryAt(screenPos, ConfigData::LayerName::RewardDuck))
        GameControl::Instance()->GetGameCombo()->MergeRewardDuck(collider->gameObject());
}

void HandControl::HandDown(Vec2 screenPos) {
    Ball* b = BallAt(screenPos);
    if (!b) return;
    if (auto* duck = dynamic_cast<DuckBall*>(b)) {
        duck->Click();
        return;
    }
    if (auto* bomb = dynamic_cast<BombBall*>(b)) {
        bomb->Click();
        return;
    }
    auto* ring = dynamic_cast<RingBall*>(b);
    if (lastHoldBall.Is(b) && ring && !ring->IsUniversal() && GameControl::Instance()->BreakRing(ring)) {
        lastHoldBall.Reset();
        return;
    }
    lastHoldBall.Reset();
    if (b->CheckIsCanSelect()) {
        b->Select();
        currentHoldBall.Reset(b);
    }
}

void HandControl::HandMove(Vec2 screenPos) {
    Ball* held = currentHoldBall.Get();
    if (!held) return;
    held->UpdateDragPos(screenPos);
    CheckMerge(screenPos);
}

void HandControl::CheckMerge(Vec2 screenPos) {
    Ball* held = currentHoldBall.Get();
    if (!held) return;
    Collider2D* collider = QueryAt(screenPos, ConfigData::LayerName::HandTriggerRange);
    if (collider) {
        Ball* t = OwnerOf<Ball>(collider->gameObject());
        if (!t || willSelectBall.Is(t)) return;
        if (Ball* previous = willSelectBall.Get()) previous->UpdateSelectCircleState0(false, true);
        if (!MergeRules::IsAllowed(held, t)) return;
        t->UpdateSelectCircleState0(true, true);
        willSelectBall.Reset(t);
        return;
    }
    if (dynamic_cast<RingBall*>(held)) {
        Collider2D* boss = QueryAt(screenPos, ConfigData::LayerName::EnemyBoss);
        if (boss && !bossObj) {
            bossObj.Reset(OwnerOf<BossPart>(boss->gameObject()));
            Log::Info("检测到Boss");
        } else if (!boss && bossObj) {
            bossObj.Reset();
            Log::Info("取消检测到Boss");
        }
    }
    if (Ball* target = willSelectBall.Get()) {
        if (!GameData::Instance()->IsOpenSelectBoot()) target->UpdateSelectCircleState0(false, true);
    }
    willSelectBall.Reset();
}

void HandControl::HandUp(Vec2 screenPos) {
    Ball* held = currentHoldBall.Get();
    if (!held) return;
    Ball* target = willSelectBall.Get();
    auto* ring = dynamic_cast<RingBall*>(held);
    if (target && target->IsRun()) {
        MergeRules::Release(held, target);
        willSelectBall.Reset();
    } else if (ring && bossObj) {
        ring->HitBoss(bossObj.Get());
        bossObj.Reset();
    }
    // Release in every case, also when the merge above has just taken the held body away. A touch
    // right after this lift may break the ring.
    Release(held);
    lastHoldBall.Reset(held);
    handUpToClearLastHoldTime = kBreakWindow;
}

void HandControl::Release(Ball* held) {
    if (Ball* target = willSelectBall.Get()) target->UpdateSelectCircleState0(false, true);
    willSelectBall.Reset();
    bossObj.Reset();
    held->UnSelect();
    currentHoldBall.Reset();
}

void HandControl::LetGo() {
    if (Ball* held = currentHoldBall.Get()) Release(held);
    currentHoldBall.Reset();
}

void HandControl::GameOver() {
    LetGo();
    lastHoldBall.Reset();
    // Bodies do not outlive the game, so neither may the target and the boss part.
    willSelectBall.Reset();
    bossObj.Reset();
}

}  // namespace fm
