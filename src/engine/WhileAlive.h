#pragma once
// A callback for another object tree to keep: it calls `method` on `target` while `target` lives and
// does nothing once it has gone. A menu hands one of these, never a lambda holding `this`, to a
// controller that calls back later (when an advertisement closes, say), since the menu's tree may go
// first.
#include <functional>

#include "engine/Ref.h"

namespace fm {

template <class T>
std::function<void()> WhileAlive(T* target, void (T::*method)()) {
    return [ref = Ref<T>(target), method] {
        if (T* live = ref.Get()) (live->*method)();
    };
}

}  // namespace fm
