/*
 * Moves a picture between a sunk and a surfaced height and reports to its parent. state is 1 while
 * rising, -1 while sinking and 0 at rest, where isShow tells at which end it rests. PlayShow and
 * PlayHide set the direction; Update does the moving and ends it through ShowAfter or HideAfter.
 */
#include "level/EnemyBossAnim.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/JsonReader.h"
#include "game/control/GameControl.h"
#include "game/control/ObjectLinks.h"
#include "ui/AudioControl.h"
#include "level/EnemyBossObjBase.h"

namespace fm {
namespace {

// The picture's size deep down, as a part of its size at the surface.
constexpr float kDeepScale = 0.55f;

}  // namespace

void EnemyBossAnim::ReadFields(JsonReader& fields) {
    animObjLink_ = fields.String("animObj", "");
    showPos = fields.Vector2("showPos", showPos);
    hidePos = fields.Vector2("hidePos", hidePos);
    showSpeed = fields.Float("showSpeed", showSpeed);
    hideSpeed = fields.Float("hideSpeed", hideSpeed);
    // A speed of 0 or less would never reach the end height, and equal heights would make SetPos
    // divide by zero.
    if (showSpeed <= 0) fields.Fail("showSpeed", "must be above 0");
    if (hideSpeed <= 0) fields.Fail("hideSpeed", "must be above 0");
    if (showPos.y <= hidePos.y) fields.Fail("showPos", "must lie above hidePos");
}

void EnemyBossAnim::Awake() {
    animObj = animObjLink_.empty() ? &Object() : ObjectLinks::FindObject(Object(), animObjLink_, "animObj");
}

void EnemyBossAnim::Init(EnemyBossObjBase* obj) {
    parent = obj;
    SetPos(hidePos);
    state = 0;
    isShow = false;
}

// Only pos.y is used. With hidePos.y -4 and showPos.y 0, a height of -1 gives t = 0.75 and a scale
// of 0.55 + 0.45 * 0.75 = 0.8875.
void EnemyBossAnim::SetPos(Vec2 pos) {
    if (!animObj) return;
    animObj->localPosition.y = pos.y;
    float t = std::clamp((pos.y - hidePos.y) / (showPos.y - hidePos.y), 0.0f, 1.0f);
    float s = kDeepScale + (1 - kDeepScale) * t;
    animObj->localScale = {s, s};
}

void EnemyBossAnim::PlayShow() {
    if (isShow && state == 0) {
        if (parent) parent->AnimShowAfter();
        return;
    }
    if (state == 1) return;
    // A picture turned round while sinking rises from where it is, with no jump to hidePos and no
    // start call.
    if (state == 0) {
        ShowStart();
        SetPos(hidePos);
    }
    state = 1;
}

void EnemyBossAnim::ShowStart() {
    AudioControl::Instance()->PlaySound_BossObjShow();
    if (parent) parent->AnimShowStart();
}

void EnemyBossAnim::ShowAfter() {
    state = 0;
    isShow = true;
    if (parent) parent->AnimShowAfter();
}

void EnemyBossAnim::PlayHide() {
    // Already down: the parent still gets OnSunk, at once and without a move.
    if (!isShow && state == 0) {
        HideAfter();
        return;
    }
    if (state == -1) return;
    if (state == 0) {
        HideStart();
        SetPos(showPos);
    }
    state = -1;
}

void EnemyBossAnim::HideStart() {
    if (parent) parent->AnimHideStart();
}

void EnemyBossAnim::HideAfter() {
    state = 0;
    isShow = false;
    if (parent) parent->OnSunk();
}

void EnemyBossAnim::Update(float dt) {
    // A move pauses while the game or the parent is stopped and later goes on from the same
    // height.
    if (!animObj || state == 0 || !GameControl::Instance()->IsRun() || !parent || !parent->IsRun()) return;
    float y = animObj->localPosition.y;
    if (state == 1) {
        y += showSpeed * dt * currentTimeScale;
        if (y >= showPos.y) {
            SetPos(showPos);
            ShowAfter();
            return;
        }
    } else {
        y -= hideSpeed * dt * currentTimeScale;
        if (y <= hidePos.y) {
            SetPos(hidePos);
            HideAfter();
            return;
        }
    }
    SetPos({animObj->localPosition.x, y});
}

}  // namespace fm
