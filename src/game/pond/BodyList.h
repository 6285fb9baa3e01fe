#pragma once
// One list of live pond bodies of one kind, in creation order (the clearing and the random picks by index
// rely on it). A body is in the list from the moment the registry hands it out until its own Remove takes
// it off, in the same call that gives it back to the pool. Debug builds check at every change that every
// body listed is still alive: a body destroyed without Remove is a mistake of its destroyer.
#include <cassert>
#include <vector>

#include "engine/GameObject.h"

namespace fm {

template <class T>
class BodyList {
public:
    void Add(T* body) {
        CheckLive();
        items_.push_back(body);
    }
    // False when the body was not listed (a second removal of the same body).
    bool TakeOff(T* body) {
        CheckLive();
        for (auto it = items_.begin(); it != items_.end(); ++it)
            if (*it == body) {
                items_.erase(it);
                return true;
            }
        return false;
    }
    // Removes the first body through its own Remove, as many times as there were bodies at the start.
    void ClearAll() {
        size_t n = items_.size();
        for (size_t i = 0; i < n && !items_.empty(); ++i) items_.front()->Remove();
    }
    // Calls `f` on each body listed now; bodies may leave or join meanwhile.
    template <class F>
    void ForEach(F f) const {
        for (T* body : std::vector<T*>(items_)) f(body);
    }

    const std::vector<T*>& Items() const { return items_; }
    operator const std::vector<T*>&() const { return items_; }
    size_t size() const { return items_.size(); }
    bool empty() const { return items_.empty(); }
    T* front() const { return items_.front(); }
    T* back() const { return items_.back(); }
    T* operator[](size_t i) const { return items_[i]; }
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }

    void CheckLive() const {
#ifndef NDEBUG
        for (T* body : items_)
            assert(body && !body->gameObject()->IsDestroyed() &&
                   "a listed pond body was destroyed: take bodies out with their Remove, never Scene::Destroy");
#endif
    }

private:
    std::vector<T*> items_;
};

}  // namespace fm
