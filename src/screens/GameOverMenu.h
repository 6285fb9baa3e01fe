#pragma once
// The endless game-over menu: this game's score, the best score, the ducks rescued, the drowned duck's
// picture with the revive offer (score above 100 and a revive left), then - once the background has
// faded in - the home and restart buttons and, for a good game, the fish bonus.
// Layout names: Bg (the faded background), TextContainer, ScoreText, HistoryScoreText, DuckCountText,
// ReviveContainer, DieDuckImg, ReviveBtn, BtnContainer, BackBtn, ResetBtn.
#include "engine/Math.h"
#include "engine/Task.h"
#include "ui/UiMenuBase.h"

namespace fm {

class GameObject;
class MenuBgEffect;
class UiButton;
class UiImage;
class UiText;

class GameOverMenu : public UiMenuBase {
public:
    MenuBgEffect* bg = nullptr;
    GameObject* textContainer = nullptr;
    Vec2 defaultPos{0, 250};
    Vec2 noRevivePos{0, 80};
    UiText* scoreText = nullptr;
    UiText* historyScoreText = nullptr;
    UiText* duckCountText = nullptr;
    GameObject* newBestTip = nullptr;
    GameObject* dieDuck = nullptr;  // the drowned duck's frame and picture
    static constexpr Vec2 kDieDuckBesideOffer{-250, -480};
    static constexpr Vec2 kDieDuckAlone{0, -565};
    GameObject* reviveContainer = nullptr;
    UiImage* dieDuckImg = nullptr;
    UiButton* reviveBtn = nullptr;
    GameObject* btnContainer = nullptr;
    UiButton* backBtn = nullptr;
    UiButton* resetBtn = nullptr;

    void Awake() override;

    void SetScoreText(int score, int duckCount, int dieDuckIndex);
    // The "新纪录！" plate over the score, for a game that beat the best score.
    void ShowNewBest(bool shown);
    Task<void> SetDieDuckImg(int dieDuckIndex);
    void ShowBtns();
    // The fish bonus rule: a score above 400 without a revive, or else at least 150 with a draw above 70.
    static bool IsGetFishReward(int score, int reviveCount, int draw);
    void Back();
    void ResetGame();
    void Revive();
    void ToRevive();

protected:
    void OnBindEvent() override;
    void OnShowAfter() override;
};

}  // namespace fm
