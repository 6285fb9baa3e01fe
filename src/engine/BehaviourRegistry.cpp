/*
 * Holds the single registry, built on first use, and makes behaviours through the factory stored
 * under a name.
 */
#include "engine/BehaviourRegistry.h"

namespace fm {

BehaviourRegistry& BehaviourRegistry::Instance() {
    static BehaviourRegistry registry;
    return registry;
}

std::unique_ptr<Behaviour> BehaviourRegistry::Create(const std::string& typeName) const {
    auto it = factories_.find(typeName);
    return it == factories_.end() ? nullptr : it->second();
}

}  // namespace fm
