#pragma once
// The fish won after a game: "+N" and a button that takes them. The doubling offer needs an
// advertisement; it is shown only while one can be played, and doubles the fish once it was watched.
// Layout names: RewardText, FishRewardBtn, DoubleRewardBtn.
#include "ui/UiMenuBase.h"

namespace fm {

class UiButton;
class UiText;

class FishRewardMenu : public UiMenuBase {
public:
    UiText* rewardText = nullptr;
    UiButton* fishRewardBtn = nullptr;
    UiButton* doubleRewardBtn = nullptr;
    int rewardCount = 0;

    void Awake() override;

    void SetReward(int v);
    void GetReward();
    void GetDoubleReward();
    void ToGetReward();

    // Opens the menu offering `fish` fish (the game-over menus' bonus).
    static void Offer(int fish);

protected:
    void OnBindEvent() override;
    void OnShowAfter() override;
};

}  // namespace fm
