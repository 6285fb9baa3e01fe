#pragma once
// Knows every menu, finds one by its exact type, and keeps the menus now shown in showing order with the
// one shown last as the current menu. Menus open and close only through ShowMenu / HideMenu or their own
// Show / Hide.
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "data/AssetsLoader.h"
#include "data/SingleBehaviour.h"
#include "engine/Scene.h"
#include "engine/Task.h"
#include "ui/UiMenuBase.h"

namespace fm {

class UiMgr : public SingleBehaviour<UiMgr> {
public:
    // Menus are objects of the UI's tree, not the manager's: held as checked references, so a menu that
    // went (a scene change, a test's app) is skipped instead of followed.
    std::vector<Ref<UiMenuBase>> uiMenuList;
    std::vector<Ref<UiMenuBase>> activeMenu;
    Ref<UiMenuBase> currentMenu;

    UiMenuBase* CurrentMenu() const { return currentMenu.Get(); }
    // The live menus now shown, in showing order.
    std::vector<UiMenuBase*> ActiveMenus() const;

    void Init();

    template <class T>
    T* GetMenu() const {
        for (const auto& ref : uiMenuList)
            if (UiMenuBase* menu = ref.Get(); menu && typeid(*menu) == typeid(T)) return static_cast<T*>(menu);
        return nullptr;
    }
    template <class T>
    T* ShowMenu() {
        T* menu = GetMenu<T>();
        if (menu) menu->Show();
        return menu;
    }
    template <class T>
    T* HideMenu() {
        T* menu = GetMenu<T>();
        if (menu) menu->Hide();
        return menu;
    }

    // A menu by its class name ("HomeMenu"), for a folder that goes back to a screen of a folder above
    // it, which it may not include. Null, after logging, when no menu of that class is known.
    UiMenuBase* GetMenu(std::string_view typeName) const;
    UiMenuBase* ShowMenu(std::string_view typeName);

    void _AddActiveMenu(UiMenuBase* menu);
    void _RemoveActiveMenu(UiMenuBase* menu);
};

}  // namespace fm
