#pragma once
// The advertisement of the local advertising stand-in, drawn full screen over everything: a card for
// one of the game's own modes or dresses, the seconds left, and the close button once it may be closed.
// A rewarded video can be closed only when it was watched to its end; that is when it pays.
// Layout names: Card, CardTitle, CardText, CountdownText, AdCloseBtn, RewardTip.
#include "ui/UiMenuBase.h"

namespace fm {

class GameObject;
class UiButton;
class UiImage;
class UiText;

class AdPhaseMenu : public UiMenuBase {
public:
    UiImage* card = nullptr;
    UiText* cardTitle = nullptr;
    UiText* cardText = nullptr;
    UiText* countdownText = nullptr;
    UiButton* adCloseBtn = nullptr;
    GameObject* rewardTip = nullptr;

    void Awake() override;
    void Update(float dt) override;

protected:
    void OnBindEvent() override;
    void OnShowAfter() override;

private:
    void Refresh();
    int shownCount_ = 0;
};

}  // namespace fm
