/*
 * Runs the tutorial step by step: PlayGuide enters a step and starts its card or ducks, and
 * GuideOver leaves it once the card is closed or enough ducks have reported. Cards, ducks and
 * rings are made in coroutines that carry a run number and test it after waiting, because the
 * player may have left meanwhile. Reports for a step other than the current one are ignored. The
 * combo row and pointer go on in step 10 and must go off on each way out of it: done, skipped,
 * home or a new run.
 */
#include "game/guide/GuideControl.h"

#include <fmt/format.h>

#include "data/GameData.h"
#include "data/ObjectPool.h"
#include "engine/App.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scheduler.h"
#include "engine/widgets/UiButton.h"
#include "engine/widgets/UiImage.h"
#include "engine/widgets/UiRect.h"
#include "game/pond/BallControl.h"
#include "game/pond/BirthPointControl.h"
#include "game/combo/GameCombo.h"
#include "game/control/GameControl.h"
#include "game/bodies/GuideDuckBall.h"
#include "game/guide/GuideTip.h"
#include "ui/ScaleAnim.h"
#include "ui/ScreenBands.h"

namespace fm {
namespace {

constexpr float kGuide11CheckDelay = 0.5f;
constexpr const char* kPointerPicture = "Assets/Art/guide/pointer.svg";

GameCombo* Combo() { return GameControl::Instance()->GetGameCombo(); }

// Children draw in order, so moving an object to the end of its parent's list puts it on top.
void BringToFront(GameObject* o) {
    GameObject* parent = o->Parent();
    if (!parent) return;
    o->SetParent(nullptr);
    o->SetParent(parent);
}

}  // namespace

// The number in a template name counts the cards, not the steps: step 8 shows GuideTip4. Steps 3,
// 4, 6, 7, 9 and 11 yield "", which ShowTip takes as nothing to show.
std::string GuideControl::TipTemplateOf(int step) {
    switch (step) {
        case 0: return "GuideTip0";
        case 1: return "GuideTip1";
        case 2: return "GuideTip2";
        case 5: return "GuideTip3";
        case 8: return "GuideTip4";
        case 10: return "GuideTip5";
        case 12: return "GuideTip6";
        default: return "";
    }
}

GameObject* GuideControl::DuckParent() const {
    if (GameObject* own = container.Get()) return own;
    return GameControl::Instance()->BallContainer();
}

GameObject* GuideControl::TipParent() const {
    if (GameObject* own = uiContainer.Get()) return own;
    return GameControl::Instance()->uiEffectContainer.Get();
}

GuideTip* GuideControl::CurrentTip() const {
    GameObject* o = currentTipObj.Get();
    if (!o || !o->ActiveInHierarchy()) return nullptr;
    return o->GetBehaviour<GuideTip>();
}

// Clicking the button follows the same path as a player's tap; a card without a linked button is
// closed directly.
bool GuideControl::TapTip() {
    GuideTip* tip = CurrentTip();
    if (!tip) return false;
    if (tip->btn) tip->btn->Click();
    else tip->TipOver();
    return true;
}

void GuideControl::PlayGuide(int index) {
    if (index < 0 || index > kLastStep) {
        Log::Error("tutorial: there is no step {}", index);
        return;
    }
    if (index == 0) {
        // A new run: whatever an earlier, abandoned run left on screen goes.
        DropTip();
        ReleaseComboRow();
        ShowPointer(false);
        ++run_;
        guide9MergeDuckCount = 0;
        guide11MergeDuckCount = 0;
    }
    // Set before anything starts, since the tasks below compare their step with it and GuideOver
    // drops reports for another step.
    currentStep_ = index;
    Log::Info("tutorial step {}", index);
    switch (index) {
        case 3:
        case 4: StartTask(CreateBall(Duck_Guide1, index)); break;
        case 6: StartTask(CreateBall(Duck_Guide2, index)); break;
        case 7: StartTask(CreateBall(Duck_Guide3, index)); break;
        case 9:
            guide9MergeDuckCount = 0;
            StartTask(CreateRing(Ring_3));
            for (int i = 0; i < kGuide9DuckCount; ++i) StartTask(CreateBall(Duck_Guide1, index));
            break;
        case 10:
            ShowTip(index);
            Combo()->ShowRewardProgressForce();
            rowHeld_ = true;
            ShowPointer(true);
            break;
        case 11:
            // This step is entered again when the combo lesson has to be repeated. With a unit of
            // 5, a leftover count of 5 would go on to 6 and miss the equality test in GuideOver.
            guide11MergeDuckCount = 0;
            for (int i = 0; i < Combo()->comboToUpdateProgressUnit; ++i) StartTask(CreateBall(Duck_Guide1, index));
            break;
        default: ShowTip(index); break;
    }
}

void GuideControl::GuideOver(int index) {
    if (index != currentStep_) {
        // A late report (a second tap, a duck of a run the player left) must not move the tutorial.
        Log::Info("tutorial: step {} reported done during step {}; ignored", index, currentStep_);
        return;
    }
    // Only the reference is dropped here: the closing card returns itself to the pool right after
    // this call, in GuideTip::TipOver.
    currentTipObj.Reset();
    switch (index) {
        case 9:
            if (++guide9MergeDuckCount >= kGuide9DuckCount) PlayGuide(10);
            break;
        case 10:
            ReleaseComboRow();
            ShowPointer(false);
            PlayGuide(11);
            break;
        case 11:
            // Equality starts the check once, at the last duck; a further report would not start a
            // second one.
            if (++guide11MergeDuckCount == Combo()->comboToUpdateProgressUnit) StartTask(CheckGuide11Combo());
            break;
        case kLastStep:
            Log::Info("教程结束");
            // Without a current step IsCurrent is false, which stops tasks still pending although
            // run_ is unchanged.
            currentStep_ = -1;
            GameData::Instance()->UpdateGuideState(true);
            break;
        default: PlayGuide(index + 1); break;
    }
}

// Going from step 10 straight to 12 passes over the ducks of step 11. The row and pointer are
// released here because this path does not go through GuideOver(10).
void GuideControl::GuideSkip(int index) {
    if (index != currentStep_ || index != 10) {
        Log::Info("tutorial: skip of step {} during step {}; ignored", index, currentStep_);
        return;
    }
    currentTipObj.Reset();
    ReleaseComboRow();
    ShowPointer(false);
    PlayGuide(kLastStep);
}

void GuideControl::BackHome() {
    DropTip();
    ReleaseComboRow();
    ShowPointer(false);
    // Step -1 makes pending tasks stale at once; the new run number keeps them stale after a later
    // tutorial sets a step again.
    currentStep_ = -1;
    ++run_;
}

// Decides whether the combo lesson worked: half a second after the last duck, progress above 0
// leads to the closing card, while 0 leads back to step 10 and from there to a new set of ducks.
Task<void> GuideControl::CheckGuide11Combo() {
    uint64_t run = run_;
    co_await WaitSeconds{kGuide11CheckDelay};
    if (!IsCurrent(run) || currentStep_ != 11) co_return;
    PlayGuide(Combo()->comboRewardProgress > 0 ? kLastStep : 10);
}

Task<void> GuideControl::CreateBall(std::string id, int guideIndex) {
    uint64_t run = run_;
    Ball* ball = co_await BallControl::Instance()->CreateBall(id, Ball::BallType::Duck, DuckParent());
    // The duck may arrive after the player left; no step waits for it then, so it is removed
    // instead of entering the pond.
    if (!IsCurrent(run)) {
        if (ball) ball->Remove();
        co_return;
    }
    auto* duck = dynamic_cast<GuideDuckBall*>(ball);
    if (!duck) {
        // Without its own duck the step could never end and the pond would stay empty for good.
        Log::Error("tutorial duck \"{}\" {}; step {} counts it as rescued", id,
                   ball ? "does not carry GuideDuckBall" : "could not be made", guideIndex);
        if (ball) ball->Remove();
        // If one of step 9's four ducks fails, this report fills its place and three rescues
        // complete the step.
        GuideOver(guideIndex);
        co_return;
    }
    int angle = 0;
    Vec2 p = BirthPointControl::Instance()->GetPosAndAngle(angle);
    duck->gameObject()->SetWorldPosition(p);
    duck->Init(angle);
    duck->GuideInit(guideIndex);
    duck->StartRun();
}

// Takes no step number because the ring is not counted: step 9 ends by its ducks alone, even when
// no ring could be made.
Task<void> GuideControl::CreateRing(std::string id) {
    uint64_t run = run_;
    Ball* ball = co_await BallControl::Instance()->CreateBall(id, Ball::BallType::Ring, DuckParent());
    if (!ball) co_return;  // the registry logged why; the spawner's rings still come
    if (!IsCurrent(run)) {
        ball->Remove();
        co_return;
    }
    // Thrown in like the spawner's rings, so it looks like any other.
    GameControl::Instance()->ThrowIn(ball);
}

void GuideControl::ShowTip(int step) {
    std::string name = TipTemplateOf(step);
    if (name.empty()) return;
    StartTask(ShowTipAsync(run_, step, name));
}

Task<void> GuideControl::ShowTipAsync(uint64_t run, int step, std::string name) {
    // A card that follows a rescue waits until the rescue's stars and points are over, so it never
    // covers them; the opening cards follow each other at once.
    if (step > 2) {
        co_await WaitSeconds{kAfterRescueSeconds};
        if (!IsCurrent(run) || currentStep_ != step) co_return;
    }
    GameObject* card = co_await ObjectPool::Instance()->Pop(name, TipParent());
    // The card has already left the pool, so a stale one must be given back, or it would stay out
    // with no reference to it in currentTipObj.
    if (card && (!IsCurrent(run) || currentStep_ != step)) {
        ObjectPool::Instance()->push(card);
        co_return;
    }
    // Stale here means that no card was made either. Without this return, a failed step 0 card of
    // an old run would call GuideOver(0) and move a new run, also at step 0, on to step 1.
    if (!IsCurrent(run) || currentStep_ != step) co_return;
    GuideTip* tip = card ? card->GetBehaviour<GuideTip>() : nullptr;
    if (!tip) {
        // A card that cannot be shown must not stall the tutorial: the step counts as read.
        Log::Error("tutorial tip card \"{}\" {}; step {} goes on without it", name,
                   card ? "has no GuideTip" : "could not be made", step);
        if (card) ObjectPool::Instance()->push(card);
        GuideOver(step);
        co_return;
    }
    tip->GuideInit(step, step == 10);
    currentTipObj.Reset(card);
    // The pointer is up from the start of the step while the card waits 0.6 s, so the card joins
    // the parent later and would be drawn over it.
    if (GameObject* pointer = guideTip4Pointer.Get(); step == 10 && pointer && pointer->ActiveSelf()) BringToFront(pointer);
}

// An inactive card is taken as already returned, so it is not pushed a second time.
void GuideControl::DropTip() {
    GameObject* card = currentTipObj.Get();
    currentTipObj.Reset();
    if (card && card->ActiveInHierarchy()) ObjectPool::Instance()->push(card);
}

// rowHeld_ pairs each forced show with one forced hide, so the exits can call this whether or not
// step 10 has run.
void GuideControl::ReleaseComboRow() {
    if (!rowHeld_) return;
    rowHeld_ = false;
    Combo()->HideRewardProgressForce();
}

void GuideControl::ShowPointer(bool show) {
    GameObject* pointer = guideTip4Pointer.Get();
    if (!pointer && show) {
        GameObject* parent = TipParent();
        if (!parent) return;
        // Just under the combo row at the top-left of the display, pointing up at it.
        pointer = parent->GetScene().CreateObject("GuideTip4Pointer", parent);
        guideTip4Pointer.Reset(pointer);
        auto* rect = pointer->AddBehaviour<UiRect>();
        rect->SetAnchors({0, 1}, {0, 1});
        rect->pivot = {0.5f, 1};
        rect->sizeDelta = {120, 150};
        // Measured from the top-left corner with y upward: with a safe top of 40 the pointer's
        // upper edge lies at -152, and it spans x 118 to 238.
        rect->SetAnchoredPosition({178, -112 - ScreenBands::Current().safeTop});
        auto* image = pointer->AddBehaviour<UiImage>();
        image->SetPicture(kPointerPicture);
        image->raycastTarget = false;
        pointer->AddBehaviour<ScaleAnim>()->scaleRange = {0.88f, 1.12f};
    }
    if (pointer) pointer->SetActive(show);
}

}  // namespace fm
