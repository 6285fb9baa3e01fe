#pragma once
// The daily free fish, opened from the shop: "+N" and a button while they are due, a note when they were
// taken less than a day (86401 s) ago. The rule is checked when the menu opens.
// Layout names: RewardText, FishRewardBtn, TipObj, CloseBtn.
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

    void Awake() override;

    void GetReward();
    void ToGetReward();
    // Free fish are due when the last were taken 86401 s ago or more (never taken: always).
    static bool IsDue(int64_t now, int64_t lastTaken);

protected:
    void OnBindEvent() override;
    void OnShowAfter() override;
};

}  // namespace fm
