#include "app/UiScene.h"

#include <functional>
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

// The layout names of the scene, in drawing order; empty (after logging) when the list cannot be read.
std::vector<std::string> SceneLayouts(App& app) {
    auto file = AssetPaths::Resolve(app.GetOptions().assetsDir, kSceneKey, {".json"});
    if (!file) {
        Log::Error("\"{}\" not found: the game has no menus", kSceneKey);
        return {};
    }
    try {
        auto json = JsonReader::ParseFile(file->string(), file->string());
        return JsonReader(json, file->string()).StringArray("layouts");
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
