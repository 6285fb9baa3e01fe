/*
 * Carries a menu through its states. Init finds the buttons, stores the resting position, binds
 * the clicks and applies the starting state. Show and Hide ignore a call that changes nothing,
 * leave the work to _Show and _Hide, which also keep UiMgr's list of active menus, and then pause
 * or resume the game for a pausing menu.
 */
#include "ui/UiMenuBase.h"

#include "engine/GameObject.h"
#include "engine/JsonReader.h"
#include "engine/widgets/UiButton.h"
#include "engine/ObjectFind.h"
#include "engine/widgets/UiRect.h"
#include "ui/MenuPauseLinks.h"
#include "ui/UiMgr.h"

namespace fm {
namespace {

Vec2 MenuPosition(GameObject& o) {
    if (auto* rect = o.GetBehaviour<UiRect>()) return rect->AnchoredPosition();
    return o.localPosition;
}

void PlaceMenu(GameObject& o, Vec2 position) {
    if (auto* rect = o.GetBehaviour<UiRect>()) rect->SetAnchoredPosition(position);
    else o.localPosition = position;
}

}  // namespace

void UiMenuBase::ReadFields(JsonReader& fields) {
    show = fields.Bool("show", show);
    isPause = fields.Bool("isPause", isPause);
    closeBtnName_ = fields.String("closeBtn", "");
    showBtnName_ = fields.String("showBtn", "");
}

void UiMenuBase::Init() {
    auto find = [this](const std::string& name) -> UiButton* {
        GameObject* o = name.empty() ? nullptr : FindDescendant(gameObject(), name);
        return o ? o->GetBehaviour<UiButton>() : nullptr;
    };
    // A button assigned beforehand is kept, as BuildUiScene does with the settings menu's showBtn;
    // the layout's name only fills a null.
    if (!closeBtn) closeBtn = find(closeBtnName_);
    if (!showBtn) showBtn = find(showBtnName_);
    // Read before the first _Show, which moves the menu to {0, 0}; _Hide puts it back here.
    endPos = MenuPosition(*gameObject());
    BindEvent();
    // Show would return at once here because the flag is already set. Calling the inner functions
    // also means the starting state neither pauses nor resumes the game.
    if (show) _Show();
    else _Hide(true);
    OnInit();
}

void UiMenuBase::BindEvent() {
    if (closeBtn) KeepConnection(closeBtn->onClick.Add([this] { ClickHide(); }));
    if (showBtn) KeepConnection(showBtn->onClick.Add([this] { ClickShow(); }));
    OnBindEvent();
}

void UiMenuBase::Show() {
    if (show) return;
    _Show();
    if (isPause && MenuPauseLinks::Get().pauseGame) MenuPauseLinks::Get().pauseGame();
}

void UiMenuBase::Hide() {
    if (!show) return;
    _Hide(false);
    if (isPause && MenuPauseLinks::Get().resumeGame) MenuPauseLinks::Get().resumeGame();
}

void UiMenuBase::_Show() {
    gameObject()->SetActive(true);
    PlaceMenu(*gameObject(), {0, 0});
    show = true;
    UiMgr::Instance()->_AddActiveMenu(this);
    OnShowAfter();
}

void UiMenuBase::_Hide(bool isInit) {
    if (!isInit) OnHideBefore();
    gameObject()->SetActive(false);
    PlaceMenu(*gameObject(), endPos);
    show = false;
    UiMgr::Instance()->_RemoveActiveMenu(this);
}

}  // namespace fm
