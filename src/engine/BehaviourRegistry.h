#pragma once
// Maps behaviour type names used in object templates to factories. Each code folder registers its
// behaviours once at start (see the game's RegisterBehaviours functions).
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/Behaviour.h"
#include "engine/BehaviourKind.h"

namespace fm {

class BehaviourRegistry {
public:
    using Factory = std::function<std::unique_ptr<Behaviour>()>;
    static BehaviourRegistry& Instance();

    template <class T>
    void Register(const std::string& typeName) {
        BehaviourKinds::Declare<T>();
        factories_[typeName] = [] { return std::make_unique<T>(); };
    }
    bool Has(const std::string& typeName) const { return factories_.count(typeName) != 0; }
    // nullptr for an unknown type name.
    std::unique_ptr<Behaviour> Create(const std::string& typeName) const;

private:
    std::map<std::string, Factory> factories_;
};

}  // namespace fm
