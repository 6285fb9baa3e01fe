#pragma once
// A small number per behaviour class (its kind), so that asking "is this behaviour a T?" - which the
// frame does thousands of times - is an array lookup instead of a dynamic_cast with its type-name
// compares. The answer for a pair (kind, T) is worked out once with dynamic_cast and kept.
//
// A kind also knows whether its class has per-frame work (overrides Update). Classes made through
// GameObject::AddBehaviour<T> or the behaviour registry declare this from their type; a class first seen
// any other way is stepped every frame until it is declared, which is always correct, only slower.
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/Behaviour.h"

namespace fm {

class BehaviourKinds {
public:
    // The kind of the behaviour's own class.
    static int Of(const Behaviour& behaviour);
    // Records what the type says of itself; returns its kind.
    template <class T>
    static int Declare() {
        static_assert(std::is_base_of_v<Behaviour, T>);
        static const int kind = Record(typeid(T), !std::is_same_v<decltype(&T::Update), void (Behaviour::*)(float)>);
        return kind;
    }
    static bool HasUpdate(int kind) { return kinds_[static_cast<size_t>(kind)].hasUpdate; }

private:
    struct Kind {
        const std::type_info* type;
        bool hasUpdate;
    };
    static int Record(const std::type_info& type, bool hasUpdate);
    static int Find(const std::type_info& type);
    static inline std::vector<Kind> kinds_;  // constant-initialised, so usable from any static constructor
};

// The behaviour as a T (a class derived from T, or one that also derives from an interface T), or null.
// Behaviour classes use no virtual inheritance, so for a given class the step from its Behaviour part
// to its T part is always the same: it is worked out once per (kind, T) with dynamic_cast and kept.
template <class T>
T* BehaviourCast(Behaviour* behaviour) {
    if (!behaviour) return nullptr;
    struct Answer {
        bool known = false;
        bool is = false;
        std::ptrdiff_t offset = 0;  // from the Behaviour part to the T part
    };
    static std::vector<Answer> answers;  // per T, indexed by kind
    auto kind = static_cast<size_t>(behaviour->Kind());
    if (kind >= answers.size()) answers.resize(kind + 1);
    Answer& answer = answers[kind];
    if (!answer.known) {
        T* cast = dynamic_cast<T*>(behaviour);
        answer = {true, cast != nullptr,
                  cast ? reinterpret_cast<char*>(cast) - reinterpret_cast<char*>(behaviour) : 0};
    }
    if (!answer.is) return nullptr;
    if constexpr (std::is_base_of_v<Behaviour, T>) return static_cast<T*>(behaviour);
    else return reinterpret_cast<T*>(reinterpret_cast<char*>(behaviour) + answer.offset);
}

template <class T>
const T* BehaviourCast(const Behaviour* behaviour) {
    return BehaviourCast<T>(const_cast<Behaviour*>(behaviour));
}

}  // namespace fm
