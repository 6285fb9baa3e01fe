#pragma once
// The results of a leisure game: its score, the ducks rescued and the ducks drowned; once the background
// has faded in, the home and set-up-again buttons and, for a good game, the fish bonus.
// Layout names: Bg (the faded background), ScoreText, DuckCountText, DieDuckCountText, BtnContainer,
// BackBtn, ResetBtn.
#include "ui/UiMenuBase.h"

namespace fm {

class GameObject;
class MenuBgEffect;
class UiButton;
class UiText;

class LeisureGameOverMenu : public UiMenuBase {
public:
    MenuBgEffect* bg = nullptr;
    UiText* scoreText = nullptr;
    UiText* duckCountText = nullptr;
    UiText* dieDuckCountText = nullptr;
    GameObject* btnContainer = nullptr;
    UiButton* backBtn = nullptr;
    UiButton* resetBtn = nullptr;
    int score = 0;

    void Awake() override;
    void SetScoreText(int score, int duckCount, int dieDuckCount);
    void ShowBtns();
    // The fish bonus rule: a score above 200 and a draw in [0, 100) above 70.
    static bool IsGetFishReward(int score, int draw);
    void Back();
    void ResetGame();

protected:
    void OnBindEvent() override;
    void OnShowAfter() override;
};

}  // namespace fm
