#pragma once
// Keeps its object alive when another scene replaces the current one.
#include "engine/Behaviour.h"
#include "engine/GameObject.h"

namespace fm {

class DontDestroy : public Behaviour {
public:
    void Awake() override {
        // Only a root survives on its own; a child goes with its parent.
        GameObject* root = gameObject();
        while (root->Parent()) root = root->Parent();
        root->dontDestroyOnLoad = true;
    }
};

}  // namespace fm
