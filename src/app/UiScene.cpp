#include "app/UiScene.h"

#include <fmt/format.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/App.h"
#include "engine/AssetPaths.h"
#include "engine/GameObject.h"
#include "engine/JsonReader.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/widgets/UiButton.h"
#include "engine/widgets/UiCanvas.h"
#include "engine/widgets/UiLayout.h"
#include "engine/widgets/UiText.h"
#include "ui/BtnClickAudio.h"
#include "ui/HyperlinkText.h"
#include "ui/UiMenuBase.h"
#include "ui/UiMgr.h"

namespace fm {
namespace {

constexpr const char* kSceneKey = "Assets/Menus/UiScene.json";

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

// More layouts than any UI has: a longer list is a damaged file, not a bigger game.
constexpr size_t kMaxLayouts = 256;

// The layout names of the scene, in drawing order. A scene that is missing, empty, over-long or names a
// layout twice is a configuration error: the game would start with no menus (or build one twice), so it
// stops with the file and field named, like any other malformed file it needs.
std::vector<std::string> SceneLayouts(App& app) {
    auto file = AssetPaths::Resolve(app.GetOptions().assetsDir, kSceneKey, {".json"});
    try {
        if (!file) throw DataError(fmt::format("\"{}\" not found: the game has no menus", kSceneKey));
        auto json = JsonReader::ParseFile(file->string(), file->string());
        JsonReader scene(json, file->string());
        if (!scene.Has("layouts")) scene.Fail("layouts", "missing: the game would have no menus");
        std::vector<std::string> names = scene.StringArray("layouts");
        if (names.empty()) scene.Fail("layouts", "empty: the game would have no menus");
        if (names.size() > kMaxLayouts) scene.Fail("layouts", fmt::format("more than {} layouts", kMaxLayouts));
        std::set<std::string> seen;
        for (const std::string& name : names)
            if (!seen.insert(name).second) scene.Fail("layouts", fmt::format("\"{}\" is listed twice", name));
        return names;
    } catch (const DataError& e) {
        Log::Error("{}", e.what());
        app.Quit(UiLayout::kConfigErrorStatus);
        return {};
    }
}

}  // namespace

GameObject* BuildUiScene(App& app) {
    Scene& scene = app.GetScene();
    GameObject* canvas = scene.CreateObject("UiCanvas");
    canvas->dontDestroyOnLoad = true;
    canvas->AddBehaviour<UiCanvas>();

    for (const std::string& name : SceneLayouts(app)) {
        GameObject* root = UiLayout::InstantiateOrQuit(scene, "Assets/Menus/" + name + ".json", canvas);
        if (!root) {
            // A configuration error has said why in its own line and stops the game; only a missing file
            // is news.
            if (!app.QuitRequested()) Log::Error("menu \"{}\" is left out: its layout could not be built", name);
            continue;
        }
        if (auto* menu = root->GetBehaviour<UiMenuBase>()) {
            // Until UiMgr.Init gives every menu its first state, a hidden one must not draw over the others.
            root->SetActive(menu->show);
            UiMgr::Instance()->uiMenuList.push_back(menu);
        }
    }
    DecorateWidgets(canvas);
    return canvas;
}

}  // namespace fm
