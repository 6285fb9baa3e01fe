#pragma once
// Finding a menu's widgets in its layout by object name. A missing widget is logged once with the menu
// and the name, and the menu goes on without it (every use checks for null).
#include <string>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ObjectFind.h"

namespace fm {

inline GameObject* FindWidgetObject(GameObject* root, const std::string& name) {
    GameObject* o = root ? FindDescendant(root, name) : nullptr;
    if (!o) Log::Error("menu \"{}\": no widget \"{}\" in its layout", root ? root->Name() : "?", name);
    return o;
}

template <class T>
T* FindWidget(GameObject* root, const std::string& name) {
    GameObject* o = FindWidgetObject(root, name);
    if (!o) return nullptr;
    T* widget = o->GetBehaviour<T>();
    if (!widget) Log::Error("menu \"{}\": widget \"{}\" is not of the kind it needs", root->Name(), name);
    return widget;
}

}  // namespace fm
