#pragma once
// Finding the parts of a widget among its descendants by name.
#include <string>

namespace fm {

class GameObject;

// The first descendant (depth first, not the object itself) with this name; nullptr if none.
GameObject* FindDescendant(GameObject* root, const std::string& name);

}  // namespace fm
