/*
 * Shows the figures of a finished leisure game, plays its closing sound and holds the buttons back
 * until the background effect is done. SetScoreText fills in the numbers and keeps the score,
 * which ShowBtns reads later to decide on the fish bonus. From there the player goes either home
 * through Back or to a new setup through ResetGame.
 */
#include "screens/LeisureGameOverMenu.h"

#include <string>

#include "engine/Random.h"
#include "engine/widgets/UiButton.h"
#include "engine/widgets/UiText.h"
#include "game/control/GameControl.h"
#include "meta/FishRewardMenu.h"
#include "ui/AudioControl.h"
#include "screens/HomeMenu.h"
#include "screens/LeisureMenu.h"
#include "ui/LoadingMenu.h"
#include "ui/MenuBgEffect.h"
#include "ui/MenuWidgets.h"
#include "ui/UiMgr.h"

namespace fm {

void LeisureGameOverMenu::Awake() {
    GameObject* root = gameObject();
    bg = FindWidget<MenuBgEffect>(root, "Bg");
    scoreText = FindWidget<UiText>(root, "ScoreText");
    duckCountText = FindWidget<UiText>(root, "DuckCountText");
    dieDuckCountText = FindWidget<UiText>(root, "DieDuckCountText");
    btnContainer = FindWidgetObject(root, "BtnContainer");
    backBtn = FindWidget<UiButton>(root, "BackBtn");
    resetBtn = FindWidget<UiButton>(root, "ResetBtn");
}

void LeisureGameOverMenu::OnBindEvent() {
    if (backBtn) KeepConnection(backBtn->onClick.Add([this] { Back(); }));
    if (resetBtn) KeepConnection(resetBtn->onClick.Add([this] { ResetGame(); }));
}

void LeisureGameOverMenu::SetScoreText(int _score, int duckCount, int dieDuckCount) {
    score = _score;
    if (scoreText) scoreText->SetText(std::to_string(_score));
    if (duckCountText) duckCountText->SetText(std::to_string(duckCount));
    if (dieDuckCountText) dieDuckCountText->SetText(std::to_string(dieDuckCount));
}

void LeisureGameOverMenu::OnShowAfter() {
    AudioControl* audio = AudioControl::Instance();
    audio->StopMusic();
    audio->PlaySound_LevelFinalSuccess();
    if (btnContainer) btnContainer->SetActive(false);
    // The rest of the screen waits for this callback; without a background the buttons appear at
    // once, so the player is not stuck here.
    if (bg) bg->Play([this] { ShowBtns(); });
    else ShowBtns();
}

// Both limits are exclusive: score 201 with draw 71 wins, while score 200 or draw 70 does not.
bool LeisureGameOverMenu::IsGetFishReward(int _score, int draw) { return _score > 200 && draw > 70; }

void LeisureGameOverMenu::ShowBtns() {
    if (btnContainer) btnContainer->SetActive(true);
    // The draw is made only when it decides something, so other games' random sequence does not move.
    int draw = score > 200 ? Random::Range(0, 100) : 0;
    // A score of 200 or less arrives with draw 0, which fails the rule as well.
    if (IsGetFishReward(score, draw)) FishRewardMenu::Offer(5);
}

void LeisureGameOverMenu::Back() {
    Hide();
    GameControl::Instance()->GameOver();
    UiMgr::Instance()->ShowMenu<HomeMenu>();
}

void LeisureGameOverMenu::ResetGame() {
    Hide();
    UiMgr* ui = UiMgr::Instance();
    // LeisureMenu hides the loading menu in its OnShowAfter, so loading has to be shown first.
    ui->ShowMenu<LoadingMenu>();
    ui->ShowMenu<LeisureMenu>();
}

}  // namespace fm
