#include "meta/StoryMenus.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/widgets/UiLayout.h"
#include "meta/StoryDialogueMenu.h"
#include "meta/StoryMenu.h"
#include "meta/StoryPrefaceMenu.h"
#include "meta/UnlockStoryMenu.h"
#include "ui/UiMgr.h"

namespace fm {
namespace {

template <class T>
void AddStoryMenu(Scene& scene, GameObject* canvas, const std::string& name) {
    GameObject* root = UiLayout::InstantiateOrQuit(scene, "Assets/Menus/" + name + ".json", canvas);
    if (!root) {
        Log::Error("menu \"{}\" is left out: its layout could not be built", name);
        return;
    }
    T* menu = root->AddBehaviour<T>();
    menu->show = false;
    menu->isPause = false;
    root->SetActive(false);
    UiMgr::Instance()->uiMenuList.push_back(menu);
}

}  // namespace

void BuildStoryMenus(Scene& scene, GameObject* canvas) {
    AddStoryMenu<StoryMenu>(scene, canvas, "StoryMenu");
    AddStoryMenu<UnlockStoryMenu>(scene, canvas, "UnlockStoryMenu");
    AddStoryMenu<StoryPrefaceMenu>(scene, canvas, "StoryPrefaceMenu");
    AddStoryMenu<StoryDialogueMenu>(scene, canvas, "StoryDialogueMenu");
}

}  // namespace fm
