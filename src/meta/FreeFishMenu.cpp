/*
 * Hands out the daily free fish, after an advertisement when one can be played. OnShowAfter
 * compares the stored time of the last gift with the clock and shows either the button or the tip.
 * A press leads to ToGetReward, directly or as the advertisement's callback, and that adds the
 * fish and records the time that closes the gift until it is due again.
 */
#include "meta/FreeFishMenu.h"

#include "data/GameData.h"
#include "engine/GameObject.h"
#include "engine/TextTable.h"
#include "engine/WhileAlive.h"
#include "engine/widgets/UiButton.h"
#include "engine/widgets/UiText.h"
#include "game/control/GameConfigData.h"
#include "game/control/GameControl.h"
#include "game/pond/PondConfig.h"
#include "meta/ShopMenu.h"
#include "services/AdvControl.h"
#include "ui/AlertControl.h"
#include "ui/MenuWidgets.h"
#include "ui/UiMgr.h"

namespace fm {

void FreeFishMenu::Awake() {
    GameObject* root = gameObject();
    rewardText = FindWidget<UiText>(root, "RewardText");
    fishRewardBtn = FindWidget<UiButton>(root, "FishRewardBtn");
    tipObj = FindWidgetObject(root, "TipObj");
    videoMark = FindWidgetObject(root, "VideoMark");
    videoHint = FindWidgetObject(root, "VideoHint");
    closeBtn = FindWidget<UiButton>(root, "CloseBtn");
}

void FreeFishMenu::Update(float) {
    // The video may become ready while the menu is open.
    bool video = fishRewardBtn && fishRewardBtn->gameObject()->ActiveSelf() && AdvControl::Instance()->IsCanPlayUnlockStoryAd();
    // Runs each frame, so the marks are switched only when their state differs from the wanted
    // one.
    if (videoMark && videoMark->ActiveSelf() != video) videoMark->SetActive(video);
    if (videoHint && videoHint->ActiveSelf() != video) videoHint->SetActive(video);
}

void FreeFishMenu::OnBindEvent() {
    if (fishRewardBtn) KeepConnection(fishRewardBtn->onClick.Add([this] { GetReward(); }));
}

// Times are in seconds, and a full day of 86400 is not quite enough: taken at 1000, the gift is
// not due at 87400 but is at 87401. A lastTaken of 0 counts as due at any time.
bool FreeFishMenu::IsDue(int64_t now, int64_t lastTaken) { return lastTaken == 0 || now - lastTaken >= 86401; }

void FreeFishMenu::OnShowAfter() {
    AdvControl::Instance()->LoadUnlockStoryAd();
    if (rewardText) rewardText->SetText("+" + std::to_string(PondConfig().dayFreeFishCount));
    // Decided once per showing; a gift that becomes due while the menu is open appears at the next
    // opening.
    bool due = IsDue(GameData::GetTimestampToSeconds(), GameData::Instance()->lastGetFreeFishTime);
    if (tipObj) tipObj->SetActive(!due);
    if (fishRewardBtn) fishRewardBtn->gameObject()->SetActive(due);
}

void FreeFishMenu::GetReward() {
    AdvControl* adv = AdvControl::Instance();
    // The advertisement comes before the fish where one can be shown; without any, the fish are given at
    // once rather than leaving the day's gift unreachable.
    if (adv->IsCanPlayUnlockStoryAd()) adv->PlayUnlockStoryAd(WhileAlive(this, &FreeFishMenu::ToGetReward));
    else ToGetReward();
}

void FreeFishMenu::ToGetReward() {
    GameData* data = GameData::Instance();
    int fish = PondConfig().dayFreeFishCount;
    data->UpdateFishCount(fish);
    // Records the taking along with the fish; without it the next opening would offer the gift
    // again.
    data->UpdateGetFreeFishTime();
    Hide();
    // The shop may not exist when this menu was opened from elsewhere. Its count is refreshed
    // after UpdateFishCount, so it shows the new total.
    if (auto* shop = UiMgr::Instance()->GetMenu<ShopMenu>()) shop->UpdateFishCountText();
    AlertControl::Instance()->Alert(TextFormat("shop.fishGot", fish));
}

}  // namespace fm
