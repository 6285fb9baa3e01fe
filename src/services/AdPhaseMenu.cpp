#include "services/AdPhaseMenu.h"

#include <cmath>
#include <fmt/format.h>

#include "engine/GameObject.h"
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
    const char* title;
    const char* text;
};

// The stand-in advertises the game itself; the cards take turns.
constexpr AdCard kCards[] = {
    {"Assets/Art/ads/ad_endless.svg", "无尽模式", "救起更多小鸭，挑战你的最高分！"},
    {"Assets/Art/ads/ad_level.svg", "关卡模式", "一关又一关，最后打败大章鱼！"},
    {"Assets/Art/ads/ad_dress.svg", "小鸭新装扮", "商店里的新衣服，穿上更有本领！"},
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
    if (menu && menu->IsShow()) menu->afterClose_.push_back(std::move(action));
    else action();
}

void AdPhaseMenu::OnShowAfter() {
    // Not a pausing menu of the usual kind: that one starts the game at its close even when it opened
    // over a halted game, which would drown the drowned duck again under the game-over offer.
    GameControl* game = GameControl::Instance();
    // Remembered so that OnHideBefore restarts only a game that was running when the menu opened.
    pausedGame_ = game->IsRun();
    if (pausedGame_) game->GameStop();
    // The count is used before it is raised: shows 0, 1 and 2 take the three cards in order, and
    // show 3 gives 3 % 3 = 0, the first again.
    const AdCard& shown = kCards[shownCount_++ % std::size(kCards)];
    if (card) card->SetPicture(shown.picture);
    if (cardTitle) cardTitle->SetText(shown.title);
    if (cardText) cardText->SetText(shown.text);
    Refresh();
}

void AdPhaseMenu::OnHideBefore() {
    // Taken out before they run, because an action may call AfterClose again and would otherwise
    // grow the vector being looped over.
    std::vector<std::function<void()>> actions = std::move(afterClose_);
    afterClose_.clear();
    for (auto& action : actions) action();
    GameControl* game = GameControl::Instance();
    // IsOver is read after the actions, so a game that one of them ended is not started again.
    if (pausedGame_ && !game->IsOver()) game->GameStart();
    pausedGame_ = false;
}

void AdPhaseMenu::Update(float) {
    if (IsShow()) Refresh();
}

// Also called from OnShowAfter, so the first frame does not show the last advertisement's
// countdown or close button.
void AdPhaseMenu::Refresh() {
    LocalAdSdk* sdk = AdSdkControl::Instance()->LocalStandIn();
    std::optional<AdPhase> phase = sdk ? sdk->Phase() : std::nullopt;
    if (!phase) {
        Hide();
        return;
    }
    bool video = phase->kind == AdPhase::Kind::RewardVideo;
    // Rounded up so that the countdown does not reach 0 early: 4.2 seconds left reads 5, and 0.3
    // reads 1.
    int left = static_cast<int>(std::ceil(phase->SecondsLeft()));
    if (countdownText) {
        if (phase->WatchedToEnd()) countdownText->SetText(video ? "看完啦" : "广告结束");
        else countdownText->SetText(video ? fmt::format("{0} 秒后获得奖励", left) : fmt::format("广告 {0} 秒", left));
    }
    if (adCloseBtn) adCloseBtn->gameObject()->SetActive(phase->Closable());
    if (rewardTip) rewardTip->SetActive(video && phase->WatchedToEnd());
}

}  // namespace fm
