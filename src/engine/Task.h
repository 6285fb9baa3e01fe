#pragma once
// Coroutine tasks resumed on the main thread by the frame loop.
//
// A Task<T> starts suspended. Awaiting it from another task runs it and resumes the awaiting task when it
// finishes (a task awaited is owned by its awaiter). A task that nobody awaits is handed to the Scheduler
// with Scheduler::Spawn, which starts it at once (it runs until its first suspension) and owns it until it
// ends. Exceptions escaping a spawned task are logged and end that task only.
//
// Every task knows the spawned task it runs under (its root): awaiting a task hands the awaiter's root on,
// so the scheduler can drop a whole chain of awaits at once when the root's owner is gone.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <optional>
#include <type_traits>
#include <utility>

namespace fm {

class Scheduler;

namespace detail {

struct TaskPromiseBase {
    std::coroutine_handle<> continuation;
    std::exception_ptr error;
    Scheduler* owner = nullptr;  // set for spawned (root) tasks
    uint64_t rootId = 0;         // the spawned task this one runs under; 0 before it is spawned or awaited

    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        template <class P>
        std::coroutine_handle<> await_suspend(std::coroutine_handle<P> h) noexcept {
            auto& p = h.promise();
            if (p.continuation) return p.continuation;
            if (p.owner) ReleaseRoot(p.owner, h);
            return std::noop_coroutine();
        }
        void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void unhandled_exception() { error = std::current_exception(); }
    static void ReleaseRoot(Scheduler* owner, std::coroutine_handle<> h) noexcept;
};

// The root id of a suspending coroutine: its task's, or 0 for a coroutine that is not a task.
template <class P>
uint64_t RootIdOf(std::coroutine_handle<P> h) {
    if constexpr (std::is_base_of_v<TaskPromiseBase, P>) return h.promise().rootId;
    else return 0;
}

template <class P>
void InheritRoot(TaskPromiseBase& child, std::coroutine_handle<P> awaiting) {
    child.rootId = RootIdOf(awaiting);
}

}  // namespace detail

template <class T = void>
class [[nodiscard]] Task {
public:
    struct promise_type : detail::TaskPromiseBase {
        std::optional<T> value;
        Task get_return_object() { return Task(std::coroutine_handle<promise_type>::from_promise(*this)); }
        template <class U>
        void return_value(U&& v) { value.emplace(std::forward<U>(v)); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Task() = default;
    explicit Task(Handle h) : h_(h) {}
    Task(Task&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Task& operator=(Task&& o) noexcept {
        if (this != &o) { Reset(); h_ = std::exchange(o.h_, {}); }
        return *this;
    }
    ~Task() { Reset(); }

    bool await_ready() const noexcept { return !h_ || h_.done(); }
    template <class P>
    std::coroutine_handle<> await_suspend(std::coroutine_handle<P> awaiting) noexcept {
        h_.promise().continuation = awaiting;
        detail::InheritRoot(h_.promise(), awaiting);
        return h_;
    }
    T await_resume() {
        if (h_.promise().error) std::rethrow_exception(h_.promise().error);
        return std::move(*h_.promise().value);
    }
    Handle Release() { return std::exchange(h_, {}); }
    bool Done() const { return !h_ || h_.done(); }

private:
    void Reset() { if (h_) { h_.destroy(); h_ = {}; } }
    Handle h_;
};

template <>
class [[nodiscard]] Task<void> {
public:
    struct promise_type : detail::TaskPromiseBase {
        Task get_return_object() { return Task(std::coroutine_handle<promise_type>::from_promise(*this)); }
        void return_void() {}
    };
    using Handle = std::coroutine_handle<promise_type>;

    Task() = default;
    explicit Task(Handle h) : h_(h) {}
    Task(Task&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Task& operator=(Task&& o) noexcept {
        if (this != &o) { Reset(); h_ = std::exchange(o.h_, {}); }
        return *this;
    }
    ~Task() { Reset(); }

    bool await_ready() const noexcept { return !h_ || h_.done(); }
    template <class P>
    std::coroutine_handle<> await_suspend(std::coroutine_handle<P> awaiting) noexcept {
        h_.promise().continuation = awaiting;
        detail::InheritRoot(h_.promise(), awaiting);
        return h_;
    }
    void await_resume() {
        if (h_.promise().error) std::rethrow_exception(h_.promise().error);
    }
    Handle Release() { return std::exchange(h_, {}); }
    bool Done() const { return !h_ || h_.done(); }

private:
    void Reset() { if (h_) { h_.destroy(); h_ = {}; } }
    Handle h_;
};

}  // namespace fm
