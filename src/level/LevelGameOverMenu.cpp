/*
 * Shows the outcome of a finished level run, which it reads from LevelControl each time the menu
 * opens. Opening fills in the texts and hides the buttons; the background animation then calls
 * ShowBtns, which reveals them and works out the fish reward. LevelMenuRules decides the amount,
 * and OfferRunFish passes it to the fish menu. The buttons lead either home or to the setup of a
 * new run.
 */
#include "level/LevelGameOverMenu.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/TextTable.h"
#include "engine/widgets/UiButton.h"
#include "engine/widgets/UiText.h"
#include "level/LevelControl.h"
#include "level/LevelInitMenu.h"
#include "level/LevelMenuRules.h"
#include "ui/AudioControl.h"
#include "meta/FishRewardMenu.h"
#include "ui/LoadingMenu.h"
#include "ui/MenuBgEffect.h"
#include "ui/MenuWidgets.h"
#include "ui/UiMgr.h"

namespace fm {

void LevelGameOverMenu::Awake() {
    GameObject* root = gameObject();
    bg = FindWidget<MenuBgEffect>(root, "Bg");
    btnContainer = FindWidgetObject(root, "BtnContainer");
    backBtn = FindWidget<UiButton>(root, "BackBtn");
    resetBtn = FindWidget<UiButton>(root, "ResetBtn");
    successObj = FindWidgetObject(root, "SuccessObj");
    failObj = FindWidgetObject(root, "FailObj");
    scoreText = FindWidget<UiText>(root, "ScoreText");
    levelText = FindWidget<UiText>(root, "LevelText");
    failNote = FindWidget<UiText>(root, "FailNote");
}

void LevelGameOverMenu::OnBindEvent() {
    if (backBtn) KeepConnection(backBtn->onClick.Add([this] { Back(); }));
    if (resetBtn) KeepConnection(resetBtn->onClick.Add([this] { ResetGame(); }));
}

void LevelGameOverMenu::OnShowAfter() {
    AudioControl::Instance()->StopMusic();
    // Hidden again on every opening, because IsReady reads this object's active state and must
    // stay false until the background is in.
    if (btnContainer) btnContainer->SetActive(false);
    LevelControl* level = LevelControl::Instance();
    // The level controller has played the run's final sound already.
    bool won = level->IsWin();
    if (successObj) successObj->SetActive(won);
    if (failObj) failObj->SetActive(!won);
    // "So close" only after a boss that lost life; a boss never hurt, or a normal level lost, say so.
    if (failNote && !won) {
        if (!level->IsBossLevel()) failNote->SetText(Text("LevelGameOverMenu.FailNoteLevel"));
        else if (level->IsBossHurt()) failNote->SetText(Text("LevelGameOverMenu.FailNote"));
        else failNote->SetText(Text("LevelGameOverMenu.FailNoteBossUnhurt"));
    }
    // LevelIndex counts from 0, so index 4 shows as "5".
    if (scoreText) scoreText->SetText(std::to_string(level->Score()));
    // The boss level has the last normal level's index; a run that got there says so, as the reward menu does.
    if (levelText) levelText->SetText(level->IsBossLevel() ? "Boss" : std::to_string(level->LevelIndex() + 1));
    // Without a background nothing would call back, so the buttons are shown at once.
    if (bg) bg->Play([this] { ShowBtns(); });
    else ShowBtns();
}

bool LevelGameOverMenu::IsReady() const { return btnContainer && btnContainer->ActiveSelf(); }

void LevelGameOverMenu::ShowBtns() {
    if (btnContainer) btnContainer->SetActive(true);
    LevelControl* level = LevelControl::Instance();
    bool had = level->IsGetFishReward();
    FishReward reward;
    if (level->IsWin()) {
        reward = LevelMenuRules::WonRunFish(had, level->LevelIndexTotal());
    } else {
        bool boss = level->IsBossLevel();
        int index = level->LevelIndex();
        // A random number is drawn only when the rules ask for one; otherwise 100 is passed in its
        // place.
        int draw = LevelMenuRules::LostRunNeedsDraw(had, boss, index) ? Random::Range(0, 100) : 100;
        reward = LevelMenuRules::LostRunFish(had, boss, index, draw);
    }
    OfferRunFish(reward);
}

void LevelGameOverMenu::OfferRunFish(const FishReward& reward) {
    if (reward.fish <= 0) return;
    // The flag is set when the fish are offered, so the next reward calculation already gets it as
    // `had`.
    if (reward.setsFlag) LevelControl::Instance()->SetGetFishReward(true);
    Log::Info("level run: {} fish offered", reward.fish);
    FishRewardMenu::Offer(reward.fish);
}

void LevelGameOverMenu::Back() {
    Hide();
    UiMgr::Instance()->ShowMenu("HomeMenu");
}

// The loading menu has to be shown first: LevelInitMenu hides it once its skill list is filled, so
// the opposite order could leave it covering the screen.
void LevelGameOverMenu::ResetGame() {
    Hide();
    UiMgr* ui = UiMgr::Instance();
    ui->ShowMenu<LoadingMenu>();
    ui->ShowMenu<LevelInitMenu>();
}

}  // namespace fm
