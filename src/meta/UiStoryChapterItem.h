#pragma once
// One row of the story list. Open, it shows the chapter's picture (with a "new" badge while the chapter
// is unread); locked, it shows the lock and the best score that opens it. Tapping an open row reads the
// chapter, unless an earlier one is still unread: then the next unread row shakes. Tapping a locked row
// opens the unlock offer. Rows never lock again once open.
// Template fields (links to objects below the row): img, lockImg, newStoryTip, btn, lockBtn,
// unLockScoreText; isCanUnlock (the unlock offer may show its advertisement button for this chapter).
#include <string>

#include "engine/Behaviour.h"

namespace fm {

class GameObject;
class UiButton;
class UiText;

class UiStoryChapterItem : public Behaviour {
public:
    GameObject* img = nullptr;
    GameObject* lockImg = nullptr;
    GameObject* newStoryTip = nullptr;
    UiButton* btn = nullptr;
    UiButton* lockBtn = nullptr;
    UiText* unLockScoreText = nullptr;
    bool isCanUnlock = false;

    int index = 0;
    bool isLock = true;
    std::string duckId;
    int unlockScore = 0;
    bool isShake = false;
    float shakeDir = 1;
    float shakeTime = 0;

    static constexpr float kShakeSpeed = 150;     // layout units per second
    static constexpr float kShakeReach = 10;      // the picture turns back beyond this many units
    static constexpr float kShakeDuration = 0.5f; // seconds

    void Init(int index, const std::string& duckId, int unlockScore);
    void Lock();
    void Unlock();
    void CheckUnlock(int score);
    void Click();
    void ClickLock();
    void Shake();

    void ReadFields(JsonReader& fields) override;
    void Awake() override;
    void Update(float dt) override;

private:
    std::string imgLink_ = "Img", lockImgLink_ = "LockImg", newStoryTipLink_ = "NewStoryTip";
    std::string btnLink_ = "Img", lockBtnLink_ = "LockImg", unLockScoreTextLink_ = "LockImg/ScoreText";
};

}  // namespace fm
