#include "ui/UiMgr.h"

#include <algorithm>

#include "ui/LoadingMenu.h"

namespace fm {

void UiMgr::Init() {
    for (UiMenuBase* menu : uiMenuList) menu->Init();
}

void UiMgr::_AddActiveMenu(UiMenuBase* menu) {
    if (std::find(activeMenu.begin(), activeMenu.end(), menu) == activeMenu.end()) activeMenu.push_back(menu);
    currentMenu = menu;
}

void UiMgr::_RemoveActiveMenu(UiMenuBase* menu) {
    auto it = std::find(activeMenu.begin(), activeMenu.end(), menu);
    if (it == activeMenu.end()) return;
    activeMenu.erase(it);
    if (currentMenu == menu && !activeMenu.empty()) currentMenu = activeMenu.back();
}

Task<void> UiMgr::LoadScene(std::string scenename) {
    ShowMenu<LoadingMenu>();
    sceneInstance = co_await AssetsLoader::LoadSceneAsync(scenename, AssetsLoader::LoadSceneMode::Additive);
    HideMenu<LoadingMenu>();
}

Task<void> UiMgr::UnLoadScene() {
    if (sceneInstance) co_await AssetsLoader::UnLoadSceneAsync(sceneInstance);
    sceneInstance.reset();
}

}  // namespace fm
