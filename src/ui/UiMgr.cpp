/*
 * Looks menus up and tracks which are open. UiMenuBase reports each change through _AddActiveMenu
 * and _RemoveActiveMenu, which keep activeMenu in showing order and move currentMenu along.
 */
#include "ui/UiMgr.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/TypeName.h"
#include "ui/LoadingMenu.h"

namespace fm {

void UiMgr::Init() {
    // Loops over a copy, so a menu's Init may change uiMenuList without invalidating the
    // iteration.
    for (const auto& ref : std::vector<Ref<UiMenuBase>>(uiMenuList))
        if (UiMenuBase* menu = ref.Get()) menu->Init();
}

std::vector<UiMenuBase*> UiMgr::ActiveMenus() const {
    std::vector<UiMenuBase*> menus;
    for (const auto& ref : activeMenu)
        if (UiMenuBase* menu = ref.Get()) menus.push_back(menu);
    return menus;
}

UiMenuBase* UiMgr::GetMenu(std::string_view typeName) const {
    for (const auto& ref : uiMenuList)
        if (UiMenuBase* menu = ref.Get(); menu && TypeName(typeid(*menu)) == typeName) return menu;
    Log::Error("no menu of class {}", typeName);
    return nullptr;
}

UiMenuBase* UiMgr::ShowMenu(std::string_view typeName) {
    UiMenuBase* menu = GetMenu(typeName);
    if (menu) menu->Show();
    return menu;
}

void UiMgr::_AddActiveMenu(UiMenuBase* menu) {
    Ref<UiMenuBase> ref(menu);
    if (std::find(activeMenu.begin(), activeMenu.end(), ref) == activeMenu.end()) {
        activeMenu.push_back(ref);
        // Scripts driving a window (tools/*window-flow.sh) wait for this line instead of a fixed time.
        Log::Info("menu shown: {}", menu->gameObject()->Name());
    }
    // A menu already listed keeps its place but still becomes current.
    currentMenu = ref;
}

void UiMgr::_RemoveActiveMenu(UiMenuBase* menu) {
    Ref<UiMenuBase> ref(menu);
    auto it = std::find(activeMenu.begin(), activeMenu.end(), ref);
    // Init hides menus that were never listed; they end here without a log line.
    if (it == activeMenu.end()) return;
    activeMenu.erase(it);
    Log::Info("menu hidden: {}", menu->gameObject()->Name());
    // With A, B and C open, hiding C makes B current, while hiding A leaves C.
    if (currentMenu == ref && !activeMenu.empty()) currentMenu = activeMenu.back();
}

}  // namespace fm
