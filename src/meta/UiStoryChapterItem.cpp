/*
 * Runs one chapter row through its locked and open states and answers taps on it. Init fills the
 * row and leaves it locked, so CheckUnlock or Unlock has to follow for it to open. Taps on an open
 * row go to the StoryMenu and taps on a locked one to the UnlockStoryMenu, while Update moves the
 * picture during a shake. Reading order comes from comparing the row's index with storyProgress in
 * GameData.
 */
#include "meta/UiStoryChapterItem.h"

#include "data/GameData.h"
#include "engine/GameObject.h"
#include "engine/JsonReader.h"
#include "engine/widgets/UiButton.h"
#include "engine/widgets/UiText.h"
#include "game/control/ObjectLinks.h"
#include "meta/StoryMenu.h"
#include "meta/UnlockStoryMenu.h"
#include "ui/AudioControl.h"
#include "ui/UiMgr.h"

namespace fm {

void UiStoryChapterItem::ReadFields(JsonReader& f) {
    imgLink_ = f.String("img", imgLink_);
    lockImgLink_ = f.String("lockImg", lockImgLink_);
    newStoryTipLink_ = f.String("newStoryTip", newStoryTipLink_);
    btnLink_ = f.String("btn", btnLink_);
    lockBtnLink_ = f.String("lockBtn", lockBtnLink_);
    unLockScoreTextLink_ = f.String("unLockScoreText", unLockScoreTextLink_);
    isCanUnlock = f.Bool("isCanUnlock", isCanUnlock);
}

void UiStoryChapterItem::Awake() {
    GameObject& root = Object();
    img = ObjectLinks::FindObject(root, imgLink_, "img");
    lockImg = ObjectLinks::FindObject(root, lockImgLink_, "lockImg");
    newStoryTip = ObjectLinks::FindObject(root, newStoryTipLink_, "newStoryTip");
    btn = ObjectLinks::FindPart<UiButton>(root, btnLink_, "btn");
    lockBtn = ObjectLinks::FindPart<UiButton>(root, lockBtnLink_, "lockBtn");
    unLockScoreText = ObjectLinks::FindPart<UiText>(root, unLockScoreTextLink_, "unLockScoreText");
    if (btn) KeepConnection(btn->onClick.Add([this] { Click(); }));
    if (lockBtn) KeepConnection(lockBtn->onClick.Add([this] { ClickLock(); }));
}

void UiStoryChapterItem::Init(int index_, const std::string& duckId_, int unlockScore_) {
    index = index_;
    duckId = duckId_;
    unlockScore = unlockScore_;
    // A score of 0 leaves the template's own text in place.
    if (unlockScore != 0 && unLockScoreText) unLockScoreText->SetText(std::to_string(unlockScore));
    Lock();
}

void UiStoryChapterItem::Lock() {
    isLock = true;
    if (img) img->SetActive(false);
    if (lockImg) lockImg->SetActive(true);
    if (newStoryTip) newStoryTip->SetActive(false);
}

void UiStoryChapterItem::Unlock() {
    isLock = false;
    if (img) img->SetActive(true);
    if (lockImg) lockImg->SetActive(false);
    if (newStoryTip) newStoryTip->SetActive(GameData::Instance()->storyProgress < index);
}

void UiStoryChapterItem::CheckUnlock(int score) {
    // Either condition is enough: with unlockScore 300 and index 4, a score of 120 still opens the
    // row when unlockStoryIndex is 4. A failed check changes nothing.
    if (score >= unlockScore || GameData::Instance()->unlockStoryIndex >= index) Unlock();
}

void UiStoryChapterItem::Click() {
    if (isLock) return;
    StoryMenu* menu = UiMgr::Instance()->GetMenu<StoryMenu>();
    // With storyProgress 2, row 3 is the next to read and passes (3 < 3 is false), while row 4 is
    // refused (3 < 4).
    if (GameData::Instance()->storyProgress + 1 < index) {
        AudioControl::Instance()->PlaySound_ClickBtnError();
        if (menu) menu->ShakeLastUnLockStory();
        return;
    }
    AudioControl::Instance()->PlaySound_ClickBtn();
    if (menu) menu->LoadStory(duckId, index);
}

void UiStoryChapterItem::ClickLock() {
    if (UnlockStoryMenu* offer = UiMgr::Instance()->GetMenu<UnlockStoryMenu>()) offer->Show(isCanUnlock, duckId, index, unlockScore);
}

void UiStoryChapterItem::Shake() {
    isShake = true;
    shakeDir = 1;
    shakeTime = 0;
}

void UiStoryChapterItem::Update(float dt) {
    if (!isShake || !img) return;
    shakeTime += dt;
    float x = img->localPosition.x + dt * shakeDir * kShakeSpeed;
    img->localPosition.x = x;
    // At 0.02 s a frame the picture moves 3 units at a time: 3, 6, 9, 12, and only then turns, so
    // it can overshoot the reach.
    if (x > kShakeReach || x < -kShakeReach) shakeDir = -shakeDir;
    if (shakeTime >= kShakeDuration) {
        isShake = false;
        // The time limit can stop the picture anywhere in its swing, so it is put back at the
        // centre.
        img->localPosition.x = 0;
    }
}

}  // namespace fm
