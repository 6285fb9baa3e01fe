#pragma once
// The advertisement of the local advertising stand-in, drawn full screen over everything: a card for
// one of the game's own modes or dresses, the seconds left, and the close button once it may be closed.
// A rewarded video can be closed only when it was watched to its end; that is when it pays.
// It keeps the pond still while it covers it: a game running when it opens (or started by a reward
// meanwhile) goes on only once it is closed; a halted game (under the game-over offer) stays halted.
// Layout names: Card, CardTitle, CardText, CountdownText, AdCloseBtn, RewardTip.
#include <functional>
#include <vector>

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

    // Runs `action` once the advertisement on screen has been closed; at once when none is shown.
    static void AfterClose(std::function<void()> action);

    void Awake() override;
    void Update(float dt) override;

protected:
    void OnBindEvent() override;
    void OnShowAfter() override;
    void OnHideBefore() override;

private:
    void Refresh();
    int shownCount_ = 0;
    bool pausedGame_ = false;
    std::vector<std::function<void()>> afterClose_;
};

}  // namespace fm
