#pragma once
// The daily free fish, opened from the shop: "+N" and a button while they are due, a note when they were
// taken less than a day (86401 s) ago. The rule is checked when the menu opens. While a video can be
// shown the gift comes after it, and the button's video mark and the line under it say so.
// Layout names: RewardText, FishRewardBtn (with VideoMark), VideoHint, TipObj, CloseBtn.
#include "ui/UiMenuBase.h"

namespace fm {

class GameObject;
class UiButton;
class UiText;

class FreeFishMenu : public UiMenuBase {
public:
    UiText* rewardText = nullptr;
    UiButton* fishRewardBtn = nullptr;
    GameObject* tipObj = nullptr;
    GameObject* videoMark = nullptr;
    GameObject* videoHint = nullptr;

    void Awake() override;
    void Update(float dt) override;

    void GetReward();
    void ToGetReward();
    // Free fish are due when the last were taken 86401 s ago or more (never taken: always).
    static bool IsDue(int64_t now, int64_t lastTaken);

protected:
    void OnBindEvent() override;
    void OnShowAfter() override;
};

}  // namespace fm
