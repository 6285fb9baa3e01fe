#include "ui/HomeMenu.h"

#include "data/EnergyControl.h"
#include "data/GameData.h"
#include "data/GameDatabase.h"
#include "engine/widgets/UiButton.h"
#include "engine/widgets/UiText.h"
#include "game/control/GameConfigData.h"
#include "meta/StoryMenu.h"
#include "services/OnlineControl.h"
#include "ui/AlertControl.h"
#include "ui/AudioControl.h"
#include "ui/GameModeMenu.h"
#include "ui/LaterMenus.h"
#include "ui/LoadingMenu.h"
#include "ui/MenuWidgets.h"
#include "ui/UiBallRigibody.h"
#include "ui/UiMgr.h"

namespace fm {

void HomeMenu::Awake() {
    GameObject* root = gameObject();
    ringBtn = FindWidget<UiButton>(root, "RingBtn");
    energyText = FindWidget<UiText>(root, "EnergyText");
    startGameBtn = FindWidget<UiButton>(root, "StartGameBtn");
    rankingBtn = FindWidget<UiButton>(root, "RankingBtn");
    storyBtn = FindWidget<UiButton>(root, "StoryBtn");
    storyBtnTip = FindWidgetObject(root, "StoryBtnTip");
    showAchBtn = FindWidget<UiButton>(root, "ShowAchBtn");
    showShopBtn = FindWidget<UiButton>(root, "ShowShopBtn");
    versionText = FindWidget<UiText>(root, "VersionText");
}

void HomeMenu::OnInit() {
    const GameConfigData* config = GameDatabase::Instance()->GetData<GameConfigData>();
    if (versionText && config) versionText->SetText(config->version);
}

void HomeMenu::OnBindEvent() {
    if (startGameBtn) startGameBtn->onClick.Add([this] { StartGame(); });
    if (storyBtn) storyBtn->onClick.Add([this] { ShowStoryMenu(); });
    if (ringBtn) ringBtn->onClick.Add([this] { ShowEnergyAdv(); });
    if (rankingBtn) rankingBtn->onClick.Add([this] { ShowRankingMenu(); });
    if (showAchBtn) showAchBtn->onClick.Add([this] { ShowAchMenu(); });
    if (showShopBtn) showShopBtn->onClick.Add([this] { ShowShopMenu(); });
    // The energy count lives on this menu; the energy controller writes it whenever it changes.
    if (energyText) {
        Ref<UiText> text(energyText);
        EnergyControl::Instance()->energyText = [text](const std::string& value) {
            if (UiText* t = text.Get()) t->SetText(value);
        };
    }
}

void HomeMenu::OnShowAfter() {
    AudioControl::Instance()->PlayMusic_Home();
    SetBallsActive(true);
    for (UiBallRigibody* ball : uiBallRigibodies) ball->Init();
    UiMgr::Instance()->HideMenu<LoadingMenu>();
    OnlineControl::Instance()->ShowConnect();
    GameData* data = GameData::Instance();
    if (storyBtnTip) storyBtnTip->SetActive(data->storyProgress < data->unlockStoryIndex);
}

void HomeMenu::OnHideBefore() {
    OnlineControl::Instance()->HideConnect();
    // The balls are bodies of the world: out of it while the menu is away, so they meet no pond body.
    SetBallsActive(false);
}

void HomeMenu::SetBallsActive(bool active) {
    for (UiBallRigibody* ball : uiBallRigibodies) ball->gameObject()->SetActive(active);
}

bool HomeMenu::RequireLogin() {
    if (GameData::Instance()->isLogin) return true;
    OnlineControl::Instance()->CheckLogin();
    return false;
}

void HomeMenu::StartGame() {
    if (!RequireLogin()) return;
    Hide();
    UiMgr::Instance()->ShowMenu<GameModeMenu>();
}

// The leaderboard and the shop arrive with later parts of the game; until then their buttons leave the
// player on this menu instead of hiding it behind a loading screen that nothing would lift.
void HomeMenu::ShowRankingMenu() {
    if (!RequireLogin()) return;
    LaterMenus::ShowRankingMenu();
}

// The story list lifts the loading screen once its rows are ready.
void HomeMenu::ShowStoryMenu() {
    if (!RequireLogin()) return;
    UiMgr* ui = UiMgr::Instance();
    ui->ShowMenu<LoadingMenu>();
    Hide();
    ui->ShowMenu<StoryMenu>();
}

void HomeMenu::ShowAchMenu() {
    if (!RequireLogin()) return;
    OnlineControl::Instance()->ShowAchievementPage();
}

void HomeMenu::ShowShopMenu() { LaterMenus::ShowShopMenu(); }

void HomeMenu::ShowEnergyAdv() {
    const GameConfigData* config = GameDatabase::Instance()->GetData<GameConfigData>();
    int maxEnergy = config ? config->maxEnergy : 0;
    if (GameData::Instance()->energy < maxEnergy) LaterMenus::ShowRingAdv();
    else AlertControl::Instance()->Alert("当前泳圈充足，无需补充");
}

}  // namespace fm
