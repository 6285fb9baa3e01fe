#include "screens/HomeMenu.h"

#include "data/EnergyControl.h"
#include "data/GameData.h"
#include "data/GameDatabase.h"
#include "engine/GameObject.h"
#include "engine/TextTable.h"
#include "engine/gfx/Camera.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/widgets/UiButton.h"
#include "engine/widgets/UiCanvas.h"
#include "engine/widgets/UiRect.h"
#include "engine/widgets/UiText.h"
#include "game/control/GameConfigData.h"
#include "meta/ShopMenu.h"
#include "meta/StoryMenu.h"
#include "services/AdvPopupMenu.h"
#include "services/OnlineControl.h"
#include "services/RankingMenu.h"
#include "ui/AlertControl.h"
#include "ui/AudioControl.h"
#include "screens/GameModeMenu.h"
#include "ui/LoadingMenu.h"
#include "ui/MenuWidgets.h"
#include "screens/SettingsMenu.h"
#include "screens/UiBallRigibody.h"
#include "ui/UiMgr.h"

namespace fm {
namespace {

// Headings the home balls start with, one per ball in layout order; they drift apart from the start.
constexpr int kHomeBallHeadings[] = {35, 150, 250, 320, 100, 205, 290, 10};

}  // namespace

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
    settingsBtn = FindWidget<UiButton>(root, "SettingsBtn");
    BuildBalls();
}

// A ball's body in the world under each picture of the ball layer, at the same place. The bodies live
// as long as the menu does, through scene changes too.
void HomeMenu::BuildBalls() {
    GameObject* layer = FindWidgetObject(gameObject(), "BallLayer");
    if (!layer) return;
    Scene& scene = gameObject()->GetScene();
    GameObject* bodies = scene.CreateObject("HomeBalls");
    bodies->dontDestroyOnLoad = true;
    Vec2 canvas{UiCanvas::kReferenceWidth, UiCanvas::kReferenceHeight};
    float unitsPerWorld = canvas.y / Camera::Main().ViewHeight();
    size_t index = 0;
    for (GameObject* picture : layer->Children()) {
        auto* rect = picture->GetBehaviour<UiRect>();
        if (!rect) continue;
        Vec2 at = picture->localPosition;  // anchored at the canvas' bottom-left corner
        GameObject* ball = scene.CreateObject(picture->Name(), bodies);
        ball->localPosition = Camera::Main().ViewportToWorld({at.x / canvas.x, at.y / canvas.y});
        ball->SetActive(false);
        ball->AddBehaviour<Rigidbody2D>()->SetFixedRotation(true);
        auto* collider = ball->AddBehaviour<CircleCollider2D>();
        collider->SetRadius(rect->sizeDelta.x / 2 / unitsPerWorld);
        collider->SetLayer("Ball");
        auto* mover = ball->AddBehaviour<UiBallRigibody>();
        mover->initAngleDir = kHomeBallHeadings[index % std::size(kHomeBallHeadings)];
        mover->initSpeed = 1.2f;
        mover->colliderSpeed = 2.4f;
        mover->view.Reset(rect);
        uiBallRigibodies.emplace_back(mover);
        ++index;
    }
}

void HomeMenu::OnInit() {
    const GameConfigData* config = GameDatabase::Instance()->GetData<GameConfigData>();
    if (versionText && config) versionText->SetText(config->version);
}

void HomeMenu::OnBindEvent() {
    if (startGameBtn) KeepConnection(startGameBtn->onClick.Add([this] { StartGame(); }));
    if (storyBtn) KeepConnection(storyBtn->onClick.Add([this] { ShowStoryMenu(); }));
    if (ringBtn) KeepConnection(ringBtn->onClick.Add([this] { ShowEnergyAdv(); }));
    if (rankingBtn) KeepConnection(rankingBtn->onClick.Add([this] { ShowRankingMenu(); }));
    if (showAchBtn) KeepConnection(showAchBtn->onClick.Add([this] { ShowAchMenu(); }));
    if (showShopBtn) KeepConnection(showShopBtn->onClick.Add([this] { ShowShopMenu(); }));
    if (settingsBtn) KeepConnection(settingsBtn->onClick.Add([] { UiMgr::Instance()->ShowMenu<SettingsMenu>(); }));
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
    for (auto& ball : uiBallRigibodies)
        if (UiBallRigibody* b = ball.Get()) b->Init();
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
    for (auto& ball : uiBallRigibodies)
        if (UiBallRigibody* b = ball.Get()) b->gameObject()->SetActive(active);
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

// The leaderboard lifts the loading screen once its rows are ready.
void HomeMenu::ShowRankingMenu() {
    if (!RequireLogin()) return;
    UiMgr* ui = UiMgr::Instance();
    if (!ui->GetMenu<RankingMenu>()) return;  // its layout is missing (logged at start): stay home
    ui->ShowMenu<LoadingMenu>();
    Hide();
    ui->ShowMenu<RankingMenu>();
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

void HomeMenu::ShowShopMenu() {
    Hide();
    UiMgr::Instance()->ShowMenu<ShopMenu>();
}

void HomeMenu::ShowEnergyAdv() {
    const GameConfigData* config = GameDatabase::Instance()->GetData<GameConfigData>();
    int maxEnergy = config ? config->maxEnergy : 0;
    if (GameData::Instance()->energy >= maxEnergy) AlertControl::Instance()->Alert(Text("alert.energyFull"));
    else if (auto* popup = UiMgr::Instance()->GetMenu<AdvPopupMenu>()) popup->ShowRingAdv();
}

}  // namespace fm
