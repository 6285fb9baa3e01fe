#pragma once
// Knows every menu, finds one by its exact type, and keeps the menus now shown in showing order with the
// one shown last as the current menu. Menus open and close only through ShowMenu / HideMenu or their own
// Show / Hide.
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "data/AssetsLoader.h"
#include "data/SingleBehaviour.h"
#include "engine/Task.h"
#include "ui/UiMenuBase.h"

namespace fm {

class UiMgr : public SingleBehaviour<UiMgr> {
public:
    std::vector<UiMenuBase*> uiMenuList;
    std::vector<UiMenuBase*> activeMenu;
    UiMenuBase* currentMenu = nullptr;
    std::shared_ptr<AssetsLoader::SceneInstance> sceneInstance;

    UiMenuBase* CurrentMenu() const { return currentMenu; }

    void Init();

    template <class T>
    T* GetMenu() const {
        for (UiMenuBase* menu : uiMenuList)
            if (typeid(*menu) == typeid(T)) return static_cast<T*>(menu);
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

    void _AddActiveMenu(UiMenuBase* menu);
    void _RemoveActiveMenu(UiMenuBase* menu);

    Task<void> LoadScene(std::string scenename);
    Task<void> UnLoadScene();
};

}  // namespace fm
