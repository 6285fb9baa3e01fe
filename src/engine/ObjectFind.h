#pragma once
// The one way to find scene objects by name: the first descendant of that name (depth first), or the
// object at a path of child names below a root. Destroyed objects are never found.
#include <string>

namespace fm {

class GameObject;
class Scene;

// The first descendant (depth first, not the object itself) with this name; nullptr if none.
GameObject* FindDescendant(GameObject* root, const std::string& name);
// The first object of the scene with this name, root objects and their descendants in order.
GameObject* FindDescendant(Scene& scene, const std::string& name);
// The object at `path` below `root`: "Img" is the child named Img, "Danger2/Img" a grandchild, "" is
// `root` itself; nullptr when the path names none.
GameObject* FindPath(GameObject* root, const std::string& path);

}  // namespace fm
