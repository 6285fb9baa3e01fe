/*
 * Shows one reward offer at a time and pays it when AdvControl reports a verified video or a
 * share. An offer stores its grant, shows the popup, and either stops at the used-up note or
 * records its kind in advMode and starts loading the video. Whichever button is pressed, the
 * payment ends in Reward, which hides the popup and reads advMode to choose between energy and the
 * stored grant. So advMode and grant_ must stay those of the running offer until it is paid.
 */
#include "services/AdvPopupMenu.h"

#include "data/EnergyControl.h"
#include "data/GameData.h"
#include "data/GameDatabase.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/TextTable.h"
#include "engine/widgets/UiButton.h"
#include "engine/widgets/UiText.h"
#include "game/control/GameConfigData.h"
#include "services/AdPhaseMenu.h"
#include "ui/MenuWidgets.h"
#include "ui/UiMgr.h"

namespace fm {

using Type = AdvControl::RewardVideoType;

void AdvPopupMenu::Awake() {
    GameObject* root = gameObject();
    // A layout may lack some of these: later uses test the pointer and leave that part out.
    container = FindWidgetObject(root, "Container");
    advTipText = FindWidget<UiText>(root, "AdvTipText");
    exhaustObj = FindWidgetObject(root, "ExhaustObj");
    closeBtn2 = FindWidget<UiButton>(root, "CloseBtn2");
    ringAdvContainer = FindWidgetObject(root, "RingAdvContainer");
    ringCountText = FindWidget<UiText>(root, "RingCountText");
    reviveAdvContainer = FindWidgetObject(root, "ReviveAdvContainer");
    videoBtn = FindWidget<UiButton>(root, "VideoBtn");
    videoCountText = FindWidget<UiText>(root, "VideoCountText");
    shareBtn = FindWidget<UiButton>(root, "ShareBtn");
    waitTip = FindWidgetObject(root, "WaitTip");
}

void AdvPopupMenu::OnBindEvent() {
    // Closing only hides the popup; the stored grant is not run.
    if (closeBtn2) KeepConnection(closeBtn2->onClick.Add([this] { Hide(); }));
    if (videoBtn) KeepConnection(videoBtn->onClick.Add([this] { PlayVideoAdv(); }));
    if (shareBtn) KeepConnection(shareBtn->onClick.Add([this] { PlayShareAdv(); }));
}

void AdvPopupMenu::OnShowAfter() {
    // Undoes what ShowExhaust may have left from an earlier showing.
    if (container) container->SetActive(true);
    if (exhaustObj) exhaustObj->SetActive(false);
    AdvControl* adv = AdvControl::Instance();
    // With a cap of 10 and 3 videos shown, the video is offered with 7 left once the interval is
    // over; before that, or at 10 shown, the share takes its place.
    if (adv->GetSurplusVideoCount() > 0 && adv->IsVideoIntervalOver()) ShowVideo();
    else ShowShare();
}

void AdvPopupMenu::ShowVideo() {
    if (shareBtn) shareBtn->gameObject()->SetActive(false);
    if (waitTip) waitTip->SetActive(false);
    if (videoBtn) videoBtn->gameObject()->SetActive(true);
    if (videoCountText) videoCountText->SetText(std::to_string(AdvControl::Instance()->GetSurplusVideoCount()));
}

void AdvPopupMenu::ShowShare() {
    if (videoBtn) videoBtn->gameObject()->SetActive(false);
    // With no pictures to share the offer is the video alone, which is not available just now.
    bool canShare = AdvControl::Instance()->IsCanPlayShare();
    if (shareBtn) shareBtn->gameObject()->SetActive(canShare);
    if (waitTip) waitTip->SetActive(!canShare);
}

bool AdvPopupMenu::ShowOffer(Type mode) {
    Show();
    // Checked after Show, because OnShowAfter turns the offer on and the note off and would
    // otherwise undo ShowExhaust.
    if (CheckShowExhaust()) {
        ShowExhaust();
        return false;
    }
    advMode = mode;
    // Starts loading while the player is still reading the offer. It also runs when the share is
    // on display because of the interval, and does nothing once the cap is reached.
    AdvControl::Instance()->LoadRewardVideoAd(mode);
    return true;
}

void AdvPopupMenu::ShowRingAdv() {
    if (!ShowOffer(Type::Ring)) return;
    if (ringAdvContainer) ringAdvContainer->SetActive(true);
    HideTipText();
    // Reads "+15" with the default addRingCount.
    if (ringCountText) ringCountText->SetText("+" + std::to_string(addRingCount));
}

void AdvPopupMenu::ShowTipOffer(Type mode, const std::string& tip) {
    if (!ShowOffer(mode)) return;
    if (ringAdvContainer) ringAdvContainer->SetActive(false);
    ShowTipText(tip);
}

void AdvPopupMenu::ShowReviveAdv(std::function<void()> revive) {
    // Stored before the popup opens, so it replaces the previous grant even when only the used-up
    // note appears. An omitted argument stores an empty function, which GrantAfterClose skips.
    grant_ = std::move(revive);
    ShowTipOffer(Type::Revive, Text("adOffer.revive"));
}
void AdvPopupMenu::ShowGetAllSkillAdv(std::function<void()> grant) {
    grant_ = std::move(grant);
    ShowTipOffer(Type::LevelMode_GetAllSkill, Text("adOffer.allSkills"));
}
void AdvPopupMenu::ShowLevelModeReviveAdv(std::function<void()> grant) {
    grant_ = std::move(grant);
    ShowTipOffer(Type::LevelMode_Revive, Text("adOffer.levelRevive"));
}

void AdvPopupMenu::ShowTipText(const std::string& t) {
    if (reviveAdvContainer) reviveAdvContainer->SetActive(true);
    if (advTipText) advTipText->SetText(t);
}

void AdvPopupMenu::HideTipText() {
    if (reviveAdvContainer) reviveAdvContainer->SetActive(false);
}

bool AdvPopupMenu::CheckShowExhaust() const {
    const GameConfigData* config = GameDatabase::Instance()->GetData<GameConfigData>();
    // Without a config there are no limits to compare with, so the offer is shown.
    if (!config) return false;
    const GameData* data = GameData::Instance();
    // Both must be used up: with a cap of 10 videos and 3 shares a day, 10 and 2 still gives an
    // offer, 10 and 3 gives the note.
    return data->showVideoCount >= config->maxShowVideoCount && data->todayShareCount >= config->oneDayMaxShareCount;
}

void AdvPopupMenu::ShowExhaust() {
    if (container) container->SetActive(false);
    if (exhaustObj) exhaustObj->SetActive(true);
}

void AdvPopupMenu::PlayVideoAdv() {
    AdvControl::Instance()->PlayRewardVideoAd(advMode, [this] { Reward(); });
}

void AdvPopupMenu::PlayShareAdv() {
    AdvControl::Instance()->PlayShare([this] { Reward(); });
}

void AdvPopupMenu::Reward() {
    Log::Info("reward: {}", AdvControl::RewardName(advMode));
    // Hidden before paying, so the popup is already closed when the grant changes the game.
    Hide();
    if (advMode == Type::Ring) RewardRing();
    else GrantAfterClose();
}

// Rings are added at once, whereas the other kinds wait for the advertisement to close.
void AdvPopupMenu::RewardRing() { EnergyControl::Instance()->RestoreEnergy(addRingCount); }

void AdvPopupMenu::GameRevive() { GrantAfterClose(); }

void AdvPopupMenu::GrantAfterClose() {
    // A video pays when it has been watched to its end, while the advertisement still covers the pond:
    // the revived game starts once the player has closed it, not behind it.
    AdPhaseMenu::AfterClose([grant = grant_] {
        // Calling an empty std::function would throw.
        if (grant) grant();
    });
}

}  // namespace fm
