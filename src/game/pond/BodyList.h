#pragma once
// One list of live pond bodies of one kind, in creation order (the clearing and the random picks by index
// rely on it). A body is in the list from the moment the registry hands it out until its own Remove takes
// it off, in the same call that gives it back to the pool. Debug builds check at every change that every
// body listed is still alive: a body destroyed without Remove is a mistake of its destroyer.
//
// The registry keeps the lists of every kind side by side as AnyBodyList (the kind-blind side: what
// walking the whole pond needs); whoever knows the kind's type reads its BodyList<T>.
#include <cassert>
#include <functional>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"

namespace fm {

class AnyBodyList {
public:
    virtual ~AnyBodyList() = default;
    virtual size_t Count() const = 0;
    virtual Behaviour* FrontBody() const = 0;
    virtual void AddBody(Behaviour* body) = 0;
    virtual bool TakeOffBody(Behaviour* body) = 0;
    // Calls `f` on each body listed now; bodies may leave or join meanwhile.
    virtual void ForEachBody(const std::function<void(Behaviour&)>& f) const = 0;
};

template <class T>
class BodyList : public AnyBodyList {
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

    size_t Count() const override { return items_.size(); }
    Behaviour* FrontBody() const override { return items_.empty() ? nullptr : items_.front(); }
    void AddBody(Behaviour* body) override { Add(static_cast<T*>(body)); }
    bool TakeOffBody(Behaviour* body) override { return TakeOff(static_cast<T*>(body)); }
    void ForEachBody(const std::function<void(Behaviour&)>& f) const override {
        for (T* body : std::vector<T*>(items_)) f(*body);
    }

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
