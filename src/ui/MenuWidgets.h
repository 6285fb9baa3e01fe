#pragma once
// Finding a menu's widgets in its layout by object name. A menu needs every widget it looks up: one
// that is missing (or of another kind) is a configuration error like a malformed layout, reported once
// naming the layout file and the widget, and the game stops with status 3, since a menu without, say,
// its agree button can leave the player stuck. Until the stop every use checks for null.
#include <string>

#include "engine/App.h"
#include "engine/GameObject.h"
#include "engine/JsonReader.h"
#include "engine/Log.h"
#include "engine/ObjectFind.h"

namespace fm {

inline void MissingWidget(GameObject* root, const std::string& name, const char* problem) {
    std::string menu = root ? root->Name() : "?";
    Log::Error("menus/{}.json: menu \"{}\" needs a widget \"{}\": {}", menu, menu, name, problem);
    App::Current().Quit(kConfigErrorStatus);
}

inline GameObject* FindWidgetObject(GameObject* root, const std::string& name) {
    GameObject* o = root ? FindDescendant(root, name) : nullptr;
    if (!o) MissingWidget(root, name, "its layout has none");
    return o;
}

template <class T>
T* FindWidget(GameObject* root, const std::string& name) {
    GameObject* o = FindWidgetObject(root, name);
    if (!o) return nullptr;
    T* widget = o->GetBehaviour<T>();
    if (!widget) MissingWidget(root, name, "the one in its layout is not of the kind it needs");
    return widget;
}

}  // namespace fm
