/*
 * Numbers behaviour classes in the order they are first seen; the number is the class's index in
 * kinds_.
 */
#include "engine/BehaviourKind.h"

#include <typeindex>
#include <unordered_map>

namespace fm {
namespace {
std::unordered_map<std::type_index, int>& KindByType() {
    static std::unordered_map<std::type_index, int> kinds;
    return kinds;
}
}  // namespace

int BehaviourKinds::Find(const std::type_info& type) {
    // The size before the push is the index the new entry will get: 0 for the first class, 1 for
    // the next.
    auto [it, added] = KindByType().try_emplace(std::type_index(type), static_cast<int>(kinds_.size()));
    if (added) kinds_.push_back({&type, true});  // undeclared: stepped every frame to be safe
    return it->second;
}

int BehaviourKinds::Record(const std::type_info& type, bool hasUpdate) {
    int kind = Find(type);
    kinds_[static_cast<size_t>(kind)].hasUpdate = hasUpdate;
    return kind;
}

int BehaviourKinds::Of(const Behaviour& behaviour) { return Find(typeid(behaviour)); }

}  // namespace fm
