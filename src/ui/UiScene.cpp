#include "ui/UiScene.h"

#include <string>
#include <vector>

#include "engine/App.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/gfx/Camera.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/widgets/UiButton.h"
#include "engine/widgets/UiCanvas.h"
#include "engine/widgets/UiFind.h"
#include "engine/widgets/UiImage.h"
#include "engine/widgets/UiLayout.h"
#include "engine/widgets/UiRect.h"
#include "engine/widgets/UiText.h"
#include "game/combo/GameCombo.h"
#include "game/control/GameControl.h"
#include "services/OnlineControl.h"
#include "ui/AlertControl.h"
#include "ui/BtnClickAudio.h"
#include "ui/DuckMsgMenu.h"
#include "ui/GameModeMenu.h"
#include "ui/GameOverMenu.h"
#include "ui/GameUi.h"
#include "ui/HomeMenu.h"
#include "ui/HyperlinkText.h"
#include "ui/LoadingMenu.h"
#include "ui/MenuBgEffect.h"
#include "ui/MenuWidgets.h"
#include "ui/OtherMsgMenu.h"
#include "ui/PrivacyMenu.h"
#include "ui/ScaleAnim.h"
#include "ui/SettingsMenu.h"
#include "ui/UiBallRigibody.h"
#include "ui/UiMgr.h"

namespace fm {
namespace {

// Headings the home balls start with, one per ball in layout order; they drift apart from the start.
constexpr int kHomeBallHeadings[] = {35, 150, 250, 320, 100, 205, 290, 10};

void ForEachObject(GameObject* o, const std::function<void(GameObject*)>& visit) {
    visit(o);
    for (GameObject* child : o->Children()) ForEachObject(child, visit);
}

// Every button sounds when clicked, and every text with link markup becomes tappable.
void DecorateWidgets(GameObject* root) {
    ForEachObject(root, [](GameObject* o) {
        if (o->GetBehaviour<UiButton>() && !o->GetBehaviour<BtnClickAudio>()) o->AddBehaviour<BtnClickAudio>();
        if (auto* text = o->GetBehaviour<UiText>(); text && text->text.find("<a href=\"") != std::string::npos)
            o->AddBehaviour<HyperlinkText>();
    });
}

GameObject* StretchedPanel(Scene& scene, const std::string& name, GameObject* parent) {
    GameObject* o = scene.CreateObject(name, parent);
    o->AddBehaviour<UiRect>()->Stretch();
    return o;
}

GameObject* Layout(Scene& scene, const std::string& name, GameObject* canvas) {
    GameObject* root = UiLayout::InstantiateOrQuit(scene, "Assets/Menus/" + name + ".json", canvas);
    // A configuration error has said why in its own line and stops the game; only a missing file is news.
    if (!root && !App::Current().QuitRequested()) Log::Error("menu \"{}\" is left out: its layout could not be built", name);
    return root;
}

template <class T>
T* AddMenu(GameObject* root, bool show, bool isPause) {
    if (!root) return nullptr;
    T* menu = root->AddBehaviour<T>();
    menu->show = show;
    menu->isPause = isPause;
    // Until UiMgr.Init gives every menu its first state, a hidden one must not draw over the others.
    root->SetActive(show);
    UiMgr::Instance()->uiMenuList.push_back(menu);
    return menu;
}

// A ball's body in the world under each picture of the home menu's ball layer, at the same place.
void BuildHomeBalls(Scene& scene, HomeMenu* home) {
    GameObject* layer = FindWidgetObject(home->gameObject(), "BallLayer");
    if (!layer) return;
    GameObject* bodies = scene.CreateObject("HomeBalls");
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
        home->uiBallRigibodies.push_back(mover);
        ++index;
    }
}

void BuildHud(Scene& scene, GameObject* canvas) {
    GameObject* root = Layout(scene, "GameUi", canvas);
    if (root) {
        GameUi* hud = root->AddBehaviour<GameUi>();
        hud->contaienr = root;
        hud->uiContainer = FindWidgetObject(root, "UiContainer");
        hud->scoreText = FindWidget<UiText>(root, "ScoreText");
        hud->setttingsBtn = FindWidget<UiButton>(root, "SettingsBtn");
        hud->propEffectBg = FindWidget<UiImage>(root, "PropEffectBg");
        hud->Setup();
    }
    // Floating numbers sit above the display and outside it, so hiding the display does not strand them.
    GameControl* game = GameControl::Instance();
    game->uiEffectContainer = StretchedPanel(scene, "UiEffectContainer", canvas);
    // The combo's slider row, tip and reward points live in the display's layout.
    game->GetGameCombo()->BindHud(root, game->uiEffectContainer);
}

void BuildAlert(Scene& scene, GameObject* canvas) {
    GameObject* root = Layout(scene, "Alert", canvas);
    AlertControl* alert = AlertControl::Instance();
    if (!root) return;
    alert->container = FindWidgetObject(root, "AlertLine");
    alert->alertText = FindWidget<UiText>(root, "AlertText");
    alert->Hide();
}

}  // namespace

GameObject* BuildUiScene(App& app) {
    Scene& scene = app.GetScene();
    GameObject* canvas = scene.CreateObject("UiCanvas");
    canvas->dontDestroyOnLoad = true;
    canvas->AddBehaviour<UiCanvas>();

    BuildHud(scene, canvas);

    // Drawing order is this order: later menus lie over earlier ones (a pop-up over a full menu).
    HomeMenu* home = AddMenu<HomeMenu>(Layout(scene, "HomeMenu", canvas), false, false);
    AddMenu<GameModeMenu>(Layout(scene, "GameModeMenu", canvas), false, false);
    GameObject* overRoot = Layout(scene, "GameOverMenu", canvas);
    if (overRoot)
        if (GameObject* bg = FindWidgetObject(overRoot, "Bg")) bg->AddBehaviour<MenuBgEffect>();
    AddMenu<GameOverMenu>(overRoot, false, false);
    SettingsMenu* settings = AddMenu<SettingsMenu>(Layout(scene, "SettingsMenu", canvas), false, true);
    AddMenu<OtherMsgMenu>(Layout(scene, "OtherMsgMenu", canvas), false, false);
    AddMenu<DuckMsgMenu>(Layout(scene, "DuckMsgMenu", canvas), false, false);
    PrivacyMenu* privacy = AddMenu<PrivacyMenu>(Layout(scene, "PrivacyMenu", canvas), false, false);
    // The loading screen covers the start until the home menu (or the privacy notice) takes over.
    AddMenu<LoadingMenu>(Layout(scene, "LoadingMenu", canvas), true, false);
    BuildAlert(scene, canvas);

    if (home) {
        BuildHomeBalls(scene, home);
        if (GameObject* start = FindDescendant(home->gameObject(), "StartGameBtn")) start->AddBehaviour<ScaleAnim>();
        if (GameObject* tip = FindDescendant(home->gameObject(), "StoryBtnTip")) tip->AddBehaviour<ScaleAnim>()->scaleRange = {0.85f, 1.15f};
        if (settings) settings->showBtn = FindWidget<UiButton>(home->gameObject(), "SettingsBtn");
    }
    if (privacy) {
        if (privacy->agreeBtn)
            privacy->agreeBtn->onClick.Add([privacy] {
                privacy->Agress();
                OnlineControl::Instance()->OnPrivacyAgreed();
            });
        if (privacy->refuse) privacy->refuse->onClick.Add([privacy] { privacy->Refuse(); });
    }
    DecorateWidgets(canvas);
    return canvas;
}

}  // namespace fm
