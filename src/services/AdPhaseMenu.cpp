#include "services/AdPhaseMenu.h"

#include <cmath>
#include <fmt/format.h>

#include "engine/GameObject.h"
#include "engine/TextTable.h"
#include "engine/widgets/UiButton.h"
#include "engine/widgets/UiImage.h"
#include "engine/widgets/UiText.h"
#include "sdk/LocalAdSdk.h"
#include "services/AdSdkControl.h"
#include "game/control/GameControl.h"
#include "ui/MenuWidgets.h"
#include "ui/UiMgr.h"

namespace fm {
namespace {

struct AdCard {
    const char* picture;
    const char* title;  // text keys
    const char* text;
};

// The stand-in advertises the game itself; the cards take turns.
constexpr AdCard kCards[] = {
    {"Assets/Art/ads/ad_endless.svg", TextKey("ad.card.endless.title"), TextKey("ad.card.endless.text")},
    {"Assets/Art/ads/ad_level.svg", TextKey("ad.card.level.title"), TextKey("ad.card.level.text")},
    {"Assets/Art/ads/ad_dress.svg", TextKey("ad.card.dress.title"), TextKey("ad.card.dress.text")},
};

}  // namespace

void AdPhaseMenu::Awake() {
    GameObject* root = gameObject();
    card = FindWidget<UiImage>(root, "Card");
    cardTitle = FindWidget<UiText>(root, "CardTitle");
    cardText = FindWidget<UiText>(root, "CardText");
    countdownText = FindWidget<UiText>(root, "CountdownText");
    adCloseBtn = FindWidget<UiButton>(root, "AdCloseBtn");
    rewardTip = FindWidgetObject(root, "RewardTip");
}

void AdPhaseMenu::OnBindEvent() {
    if (adCloseBtn)
        KeepConnection(adCloseBtn->onClick.Add([] {
            if (LocalAdSdk* sdk = AdSdkControl::Instance()->LocalStandIn()) sdk->ClosePhase();
        }));
}

void AdPhaseMenu::AfterClose(std::function<void()> action) {
    AdPhaseMenu* menu = UiMgr::HasInstance() ? UiMgr::Instance()->GetMenu<AdPhaseMenu>() : nullptr;
    // The action is either queued for OnHideBefore or run inside this call, so a caller must be
    // ready for both.
    if (menu && menu->IsShow()) menu->afterClose_.push_back(std::move(action));
    else action();
}

void AdPhaseMenu::OnShowAfter() {
    // Not a pausing menu of the usual kind: that one starts the game at its close even when it opened
    // over a halted game, which would drown the drowned duck again under the game-over offer.
    GameControl* game = GameControl::Instance();
    // Remembers whether this menu did the stopping, so that closing it does not start a game that
    // was already halted.
    pausedGame_ = game->IsRun();
    if (pausedGame_) game->GameStop();
    // The count goes up after use: three cards show as 0, 1, 2 and the fourth showing is 0 again.
    const AdCard& shown = kCards[shownCount_++ % std::size(kCards)];
    if (card) card->SetPicture(shown.picture);
    if (cardTitle) cardTitle->SetText(Text(shown.title));
    if (cardText) cardText->SetText(Text(shown.text));
    Refresh();
}

void AdPhaseMenu::OnHideBefore() {
    // Taken out before running, so an action that calls AfterClose cannot grow the vector being
    // looped over.
    std::vector<std::function<void()>> actions = std::move(afterClose_);
    afterClose_.clear();
    for (auto& action : actions) action();
    // Comes after the actions, so a game that one of them ended is seen as over and is not started
    // again.
    GameControl* game = GameControl::Instance();
    if (pausedGame_ && !game->IsOver()) game->GameStart();
    pausedGame_ = false;
}

void AdPhaseMenu::Update(float) {
    if (IsShow()) Refresh();
}

void AdPhaseMenu::Refresh() {
    LocalAdSdk* sdk = AdSdkControl::Instance()->LocalStandIn();
    std::optional<AdPhase> phase = sdk ? sdk->Phase() : std::nullopt;
    if (!phase) {
        // Also reached from OnShowAfter, when the menu was shown with no phase running.
        Hide();
        return;
    }
    bool video = phase->kind == AdPhase::Kind::RewardVideo;
    // Rounded up: 4.2 seconds left reads 5, and 0 appears only when no time remains.
    int left = static_cast<int>(std::ceil(phase->SecondsLeft()));
    if (countdownText) {
        if (phase->WatchedToEnd()) countdownText->SetText(video ? Text("ad.videoWatched") : Text("ad.over"));
        else countdownText->SetText(video ? TextFormat("ad.videoCountdown", left) : TextFormat("ad.countdown", left));
    }
    if (adCloseBtn) adCloseBtn->gameObject()->SetActive(phase->Closable());
    if (rewardTip) rewardTip->SetActive(video && phase->WatchedToEnd());
}

}  // namespace fm
