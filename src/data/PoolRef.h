#pragma once
// A reference to one loan of a pooled object: it reads as null once the object is destroyed or given back
// to the pool, and stays null when the pool hands the same object out again for another use. Keep one
// of these, not a raw pointer or a plain Ref, wherever something remembers an object that came from the
// pool (a boss, a reward duck, a row of a list): a plain Ref still resolves to a pooled object after its
// give-back, since giving back only deactivates it.
#include "data/ObjectPool.h"
#include "engine/Ref.h"

namespace fm {

template <class T>
class PoolRef {
public:
    PoolRef() = default;
    PoolRef(T* target) { Reset(target); }
    void Reset(T* target = nullptr) {
        ref_.Reset(target);
        loan_ = target ? ObjectPool::LoanOf(ref_.Handle()) : 0;
    }
    T* Get() const {
        T* target = ref_.Get();
        if (!target || ObjectPool::LoanOf(ref_.Handle()) != loan_) return nullptr;
        return target;
    }
    explicit operator bool() const { return Get() != nullptr; }
    T* operator->() const { return Get(); }
    // Whether this names `target` in its current loan.
    bool Is(const T* target) const { return target && Get() == target; }

private:
    Ref<T> ref_;
    uint32_t loan_ = 0;
};

}  // namespace fm
