/*
 * Searches object trees by name, either depth first through the live descendants or one child name
 * at a time along a slash-separated path.
 */
#include "engine/ObjectFind.h"

#include "engine/GameObject.h"
#include "engine/Scene.h"

namespace fm {

GameObject* FindDescendant(GameObject* root, const std::string& name) {
    if (!root) return nullptr;
    for (auto* c : root->Children()) {
        // Skips the whole subtree as well, not just this object.
        if (c->IsDestroyed()) continue;
        if (c->Name() == name) return c;
        if (auto* found = FindDescendant(c, name)) return found;
    }
    return nullptr;
}

GameObject* FindDescendant(Scene& scene, const std::string& name) {
    for (GameObject* root : scene.Roots()) {
        if (root->IsDestroyed()) continue;
        if (root->Name() == name) return root;
        if (GameObject* found = FindDescendant(root, name)) return found;
    }
    return nullptr;
}

GameObject* FindPath(GameObject* root, const std::string& path) {
    GameObject* at = root;
    size_t start = 0;
    // For "Danger2/Img" the first turn takes "Danger2" and sets start to 8; the second takes "Img"
    // and sets it to 11, the length, which ends the loop. A null from FindChild ends it early.
    while (at && start < path.size()) {
        size_t slash = path.find('/', start);
        std::string name = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        at = at->FindChild(name);
        start = slash == std::string::npos ? path.size() : slash + 1;
    }
    return at;
}

}  // namespace fm
