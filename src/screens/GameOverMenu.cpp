/*
 * Shows the result of a finished game and leads on to a revive, a restart or the home menu.
 * SetScoreText fills in the numbers and decides on the revive offer, while the drowned duck's
 * picture loads in a task of its own. After the menu is shown, OnShowAfter holds the buttons back
 * until the background effect reports its end, and ShowBtns then also settles the fish bonus. Back
 * and ResetGame end the game through GameControl, whereas ToRevive continues it.
 */
#include "screens/GameOverMenu.h"

#include <string>

#include "data/AssetsLoader.h"
#include "data/GameData.h"
#include "engine/App.h"
#include "engine/Random.h"
#include "engine/widgets/UiButton.h"
#include "engine/widgets/UiImage.h"
#include "engine/widgets/UiRect.h"
#include "engine/widgets/UiText.h"
#include "game/control/GameControl.h"
#include "services/AdvPopupMenu.h"
#include "meta/FishRewardMenu.h"
#include "screens/HomeMenu.h"
#include "ui/MenuBgEffect.h"
#include "ui/MenuWidgets.h"
#include "ui/UiMgr.h"

namespace fm {

void GameOverMenu::Awake() {
    GameObject* root = gameObject();
    bg = FindWidget<MenuBgEffect>(root, "Bg");
    textContainer = FindWidgetObject(root, "TextContainer");
    scoreText = FindWidget<UiText>(root, "ScoreText");
    historyScoreText = FindWidget<UiText>(root, "HistoryScoreText");
    duckCountText = FindWidget<UiText>(root, "DuckCountText");
    newBestTip = FindWidgetObject(root, "NewBestTip");
    reviveContainer = FindWidgetObject(root, "ReviveContainer");
    dieDuck = FindWidgetObject(root, "DieDuck");
    dieDuckImg = FindWidget<UiImage>(root, "DieDuckImg");
    reviveBtn = FindWidget<UiButton>(root, "ReviveBtn");
    btnContainer = FindWidgetObject(root, "BtnContainer");
    backBtn = FindWidget<UiButton>(root, "BackBtn");
    resetBtn = FindWidget<UiButton>(root, "ResetBtn");
}

void GameOverMenu::OnBindEvent() {
    if (backBtn) KeepConnection(backBtn->onClick.Add([this] { Back(); }));
    if (reviveBtn) KeepConnection(reviveBtn->onClick.Add([this] { Revive(); }));
    if (resetBtn) KeepConnection(resetBtn->onClick.Add([this] { ResetGame(); }));
}

void GameOverMenu::SetScoreText(int score, int duckCount, int dieDuckIndex) {
    if (scoreText) scoreText->SetText(std::to_string(score));
    if (historyScoreText) historyScoreText->SetText(std::to_string(GameData::Instance()->maxScore));
    if (duckCountText) duckCountText->SetText(std::to_string(duckCount));
    // A score of exactly 100 gets no offer, and IsCanRevive is asked only above that. The same
    // flag places the texts and the duck, so the layout closes the gap when the offer is missing.
    bool offerRevive = score > 100 && GameControl::Instance()->IsCanRevive();
    if (textContainer) textContainer->localPosition = offerRevive ? defaultPos : noRevivePos;
    if (reviveContainer) reviveContainer->SetActive(offerRevive);
    // The drowned duck shows either way: beside the offer, or alone and smaller under the scores.
    if (dieDuck) {
        dieDuck->localPosition = offerRevive ? kDieDuckBesideOffer : kDieDuckAlone;
        float scale = offerRevive ? 1.0f : 0.7f;
        dieDuck->localScale = {scale, scale};
    }
    // Started as a task so the scores appear without waiting for the picture.
    StartTask(SetDieDuckImg(dieDuckIndex));
}

void GameOverMenu::ShowNewBest(bool shown) {
    if (newBestTip) newBestTip->SetActive(shown);
}

Task<void> GameOverMenu::SetDieDuckImg(int dieDuckIndex) {
    // The widget may be gone by the time the load finishes, so it is held through a Ref and looked
    // up again after the wait instead of being used as a raw pointer.
    Ref<UiImage> image(dieDuckImg);
    auto loaded = co_await AssetsLoader::LoadIconAsync("Ducks/DuckDie/duckDie_" + std::to_string(dieDuckIndex) + ".png");
    // A missing picture is logged by the loader; the frame stays empty and the offer still works.
    if (UiImage* target = image.Get(); target && loaded) {
        target->SetPicture(loaded->key);
        target->color.a = 1;  // the frame stays empty (transparent) until a picture is in
    }
}

void GameOverMenu::OnShowAfter() {
    if (btnContainer) btnContainer->SetActive(false);
    // The buttons wait for the effect's callback. Without a background there is no callback, so
    // they are shown directly; otherwise the player would have no way out of the menu.
    if (bg) bg->Play([this] { ShowBtns(); });
    else ShowBtns();
}

// A score of 450 without a revive wins outright; after a revive it still wins with a draw of 71 or
// more. A score of 150 needs such a draw too, and 149 never wins.
bool GameOverMenu::IsGetFishReward(int score, int reviveCount, int draw) {
    if (score > 400 && reviveCount == 0) return true;
    return score >= 150 && draw > 70;
}

void GameOverMenu::ShowBtns() {
    if (btnContainer) btnContainer->SetActive(true);
    GameControl* game = GameControl::Instance();
    // The draw is made only when it decides something, so other games' random sequence does not move.
    bool sure = game->score > 400 && game->reviveCount == 0;
    // A draw of 0 can never pass the "above 70" test, so it stands in where no draw is needed.
    // These conditions mirror the limits in IsGetFishReward, and a change to 400 or 150 has to be
    // made in both places.
    int draw = sure || game->score < 150 ? 0 : Random::Range(0, 100);
    if (IsGetFishReward(game->score, game->reviveCount, draw)) FishRewardMenu::Offer(5);
}

void GameOverMenu::Back() {
    Hide();
    GameControl::Instance()->GameOver();
    UiMgr::Instance()->ShowMenu<HomeMenu>();
}

void GameOverMenu::ResetGame() {
    Hide();
    GameControl* game = GameControl::Instance();
    // The old game is ended before a new one is set up and started on the same GameControl.
    game->GameOver();
    game->GameInit();
    game->GameStart();
}

void GameOverMenu::Revive() {
    // A watched video or a counted share calls ToRevive.
    if (auto* popup = UiMgr::Instance()->GetMenu<AdvPopupMenu>())
        popup->ShowReviveAdv([] {
            // The menu is looked up again when the callback fires, since this object is not
            // captured and need not exist any more.
            if (auto* menu = UiMgr::Instance()->GetMenu<GameOverMenu>()) menu->ToRevive();
        });
}

void GameOverMenu::ToRevive() {
    Hide();
    // GameOver is not called on this path, because the same game goes on.
    GameControl::Instance()->GameRevive();
}

}  // namespace fm
