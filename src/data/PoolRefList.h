#pragma once
// The rows of a list that came from the pool (a menu's rows, the boss's parts), in the order they were
// added. Each is held as a PoolRef, so a row given back, by its list's owner or by anyone else, drops out
// of the list instead of being followed, and stays out when the pool lends the same object again.
#include <algorithm>
#include <vector>

#include "data/PoolRef.h"

namespace fm {

template <class T>
class PoolRefList {
public:
    // Rows given back meanwhile are forgotten on the way, so the list never grows past its live rows.
    void Add(T* item) {
        Remove(nullptr);
        if (item) refs_.emplace_back(item);
    }
    // Forgets `item`, and every row given back meanwhile.
    void Remove(const T* item) {
        std::erase_if(refs_, [item](const PoolRef<T>& r) {
            T* live = r.Get();
            return !live || live == item;
        });
    }
    void Clear() { refs_.clear(); }

    // The rows still on the loan they were added in, in order. A copy: rows may be given back (or the
    // list cleared) while the caller walks it.
    std::vector<T*> Live() const {
        std::vector<T*> live;
        live.reserve(refs_.size());
        for (const PoolRef<T>& r : refs_)
            if (T* item = r.Get()) live.push_back(item);
        return live;
    }
    size_t Size() const {
        return static_cast<size_t>(std::count_if(refs_.begin(), refs_.end(), [](const PoolRef<T>& r) { return r.Get() != nullptr; }));
    }
    bool Empty() const { return Size() == 0; }
    bool Contains(const T* item) const {
        return item && std::any_of(refs_.begin(), refs_.end(), [item](const PoolRef<T>& r) { return r.Get() == item; });
    }

private:
    std::vector<PoolRef<T>> refs_;
};

}  // namespace fm
