#pragma once
// The result menu that closes a level run: a success or a failure look, the run's score and the level
// reached; once the background is in, the home and new-run buttons and the run's fish reward.
// Layout names: Bg (MenuBgEffect), BtnContainer, BackBtn, ResetBtn, SuccessObj, FailObj, ScoreText,
// LevelText.
#include "level/LevelMenuRules.h"
#include "ui/UiMenuBase.h"

namespace fm {

class MenuBgEffect;
class UiButton;
class UiText;

class LevelGameOverMenu : public UiMenuBase {
public:
    MenuBgEffect* bg = nullptr;
    GameObject* btnContainer = nullptr;
    UiButton* backBtn = nullptr;
    UiButton* resetBtn = nullptr;
    GameObject* successObj = nullptr;
    GameObject* failObj = nullptr;
    UiText* scoreText = nullptr;
    UiText* levelText = nullptr;
    UiText* failNote = nullptr;

    void Awake() override;
    void ShowBtns();
    // Opens the fish menu with a run's fish (the result and a lost level's reward menu pay alike) and
    // marks the run paid when the reward says so; nothing for none.
    static void OfferRunFish(const FishReward& reward);
    void Back();
    void ResetGame();
    // The buttons show (the background is in).
    bool IsReady() const;

protected:
    void OnBindEvent() override;
    void OnShowAfter() override;
};

}  // namespace fm
