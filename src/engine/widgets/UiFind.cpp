/*
 * Searches by recursion, testing each child before its own subtree; a destroyed child is skipped
 * with everything below it, and a null root finds nothing.
 */
#include "engine/widgets/UiFind.h"

#include "engine/GameObject.h"

namespace fm {

GameObject* FindDescendant(GameObject* root, const std::string& name) {
    if (!root) return nullptr;
    for (auto* c : root->Children()) {
        if (c->IsDestroyed()) continue;
        if (c->Name() == name) return c;
        if (auto* found = FindDescendant(c, name)) return found;
    }
    return nullptr;
}

}  // namespace fm
