/*
 * Pays out fish won in a game, once or doubled after an advertisement. Offer shows the menu and
 * then sets the amount; rewardCount holds it until a button is pressed. GetReward pays at once,
 * while GetDoubleReward only starts the advertisement and leaves the payment to ToGetReward. Both
 * payments add the fish, raise an alert and hide the menu.
 */
#include "meta/FishRewardMenu.h"

#include "data/GameData.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/TextTable.h"
#include "engine/WhileAlive.h"
#include "engine/widgets/UiButton.h"
#include "engine/widgets/UiText.h"
#include "services/AdvControl.h"
#include "ui/AlertControl.h"
#include "ui/MenuWidgets.h"
#include "ui/UiMgr.h"

namespace fm {

void FishRewardMenu::Awake() {
    GameObject* root = gameObject();
    rewardText = FindWidget<UiText>(root, "RewardText");
    fishRewardBtn = FindWidget<UiButton>(root, "FishRewardBtn");
    doubleRewardBtn = FindWidget<UiButton>(root, "DoubleRewardBtn");
}

void FishRewardMenu::OnBindEvent() {
    if (fishRewardBtn) KeepConnection(fishRewardBtn->onClick.Add([this] { GetReward(); }));
    if (doubleRewardBtn) KeepConnection(doubleRewardBtn->onClick.Add([this] { GetDoubleReward(); }));
}

void FishRewardMenu::OnShowAfter() {
    AdvControl* adv = AdvControl::Instance();
    // Requests loading before the check below, which runs once per showing: an advertisement that
    // becomes ready later does not bring the button up.
    adv->LoadUnlockStoryAd();
    // Without an advertisement to play the offer would do nothing, so it is not shown.
    if (doubleRewardBtn) doubleRewardBtn->gameObject()->SetActive(adv->IsCanPlayUnlockStoryAd());
}

// Stores the amount as well as showing it, because both payments read rewardCount and not the
// text.
void FishRewardMenu::SetReward(int v) {
    rewardCount = v;
    if (rewardText) rewardText->SetText("+" + std::to_string(v));
}

void FishRewardMenu::GetReward() {
    GameData::Instance()->UpdateFishCount(rewardCount);
    AlertControl::Instance()->Alert(TextFormat("shop.fishGot", rewardCount));
    Hide();
}

// Adds no fish here; they come from ToGetReward, which is bound to this menu through WhileAlive
// because the callback can arrive later.
void FishRewardMenu::GetDoubleReward() { AdvControl::Instance()->PlayUnlockStoryAd(WhileAlive(this, &FishRewardMenu::ToGetReward)); }

void FishRewardMenu::ToGetReward() {
    // An offer of 30 adds 60 and the alert names 60 too; rewardCount itself stays 30.
    GameData::Instance()->UpdateFishCount(rewardCount * 2);
    AlertControl::Instance()->Alert(TextFormat("shop.fishGot", rewardCount * 2));
    Hide();
}

void FishRewardMenu::Offer(int fish) {
    // Scripts that click through a result screen learn from this line that the fish card lies over it.
    Log::Info("fish reward: {} offered", fish);
    // The amount is set only if ShowMenu returned a menu.
    if (auto* menu = UiMgr::Instance()->ShowMenu<FishRewardMenu>()) menu->SetReward(fish);
}

}  // namespace fm
