#include "app/MenuKeys.h"

#include <algorithm>
#include <string>

#include "engine/App.h"
#include "engine/GameObject.h"
#include "engine/gfx/PresentationModule.h"
#include "engine/widgets/UiButton.h"
#include "engine/widgets/UiSystem.h"
#include "level/LevelGameOverMenu.h"
#include "screens/GameOverMenu.h"
#include "screens/LeisureGameOverMenu.h"
#include "ui/UiMenuBase.h"
#include "ui/UiMgr.h"

namespace fm {
namespace {

// The names the layouts give the buttons that close a page.
constexpr const char* kCloseButtons[] = {"CloseBtn", "CloseBtn2", "StoryCloseBtn", "AdCloseBtn"};

UiMenuBase* MenuOf(const GameObject* object) {
    for (const GameObject* o = object; o; o = o->Parent())
        for (auto& b : o->Behaviours())
            if (auto* menu = BehaviourCast<UiMenuBase>(b.get())) return menu;
    return nullptr;
}

bool IsGameEnd(UiMenuBase* menu) {
    return dynamic_cast<GameOverMenu*>(menu) || dynamic_cast<LeisureGameOverMenu*>(menu) ||
           dynamic_cast<LevelGameOverMenu*>(menu);
}

// A close button closes the page; failing one, a back button steps back from it (the settings' back
// button, which leaves the game for home, comes only after its close button).
bool IsEscapeButton(const UiSelectable& widget, UiMenuBase* menu, bool closeOnly) {
    if (!dynamic_cast<const UiButton*>(&widget)) return false;
    const std::string& name = widget.Object().Name();
    if (std::find(std::begin(kCloseButtons), std::end(kCloseButtons), name) != std::end(kCloseButtons)) return true;
    return !closeOnly && name == "BackBtn" && !IsGameEnd(menu);
}

}  // namespace

bool IsOnShownMenu(const UiSelectable& widget) {
    UiMenuBase* menu = MenuOf(&widget.Object());
    return menu && menu->IsShow();
}

bool PressTopPageEscape() {
    App& app = App::Current();
    auto* presentation = app.GetModule<PresentationModule>();
    UiMgr* menus = UiMgr::Instance();
    if (!presentation || !menus) return false;
    UiSystem& ui = presentation->GetUi();
    // The page shown last whose escape button a tap could reach: a pop-up covers the page under it.
    std::vector<UiMenuBase*> shown = menus->ActiveMenus();
    std::vector<UiSelectable*> reachable = ui.Focus().Reachable(ui, app.GetScene());
    for (auto menu = shown.rbegin(); menu != shown.rend(); ++menu) {
        if (!(*menu)->IsShow()) continue;
        for (bool closeOnly : {true, false})
            for (UiSelectable* widget : reachable) {
                if (MenuOf(&widget->Object()) != *menu || !IsEscapeButton(*widget, *menu, closeOnly)) continue;
                UiFocus::Tap(*widget);
                return true;
            }
    }
    return false;
}

}  // namespace fm
