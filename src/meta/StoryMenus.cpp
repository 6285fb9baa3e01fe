/*
 * Builds each story menu from its layout file, attaches the menu's behaviour to the layout's root
 * and registers it with UiMgr.
 */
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

// Returns null when the layout fails, and then nothing is added to uiMenuList, so callers must
// check before using the result.
template <class T>
T* AddStoryMenu(Scene& scene, GameObject* canvas, const std::string& name) {
    GameObject* root = UiLayout::InstantiateOrQuit(scene, "Assets/Menus/" + name + ".json", canvas);
    if (!root) {
        Log::Error("menu \"{}\" is left out: its layout could not be built", name);
        return nullptr;
    }
    T* menu = root->AddBehaviour<T>();
    // The flag and the root's active state are set together, so that both say hidden from the
    // start.
    menu->show = false;
    menu->isPause = false;
    root->SetActive(false);
    UiMgr::Instance()->uiMenuList.push_back(menu);
    return menu;
}

}  // namespace

void BuildStoryMenus(Scene& scene, GameObject* canvas) {
    AddStoryMenu<StoryMenu>(scene, canvas, "StoryMenu");
    AddStoryMenu<UnlockStoryMenu>(scene, canvas, "UnlockStoryMenu");
    // The speeds are set after the layout has been built, so they replace the class defaults.
    if (auto* preface = AddStoryMenu<StoryPrefaceMenu>(scene, canvas, "StoryPrefaceMenu")) {
        // About twenty characters a second, a reading pace; a tap brings the rest out in a moment.
        preface->updateTextSpeed = 0.05f;
        preface->updateTextSpeedUp = 0.005f;
    }
    AddStoryMenu<StoryDialogueMenu>(scene, canvas, "StoryDialogueMenu");
}

}  // namespace fm
