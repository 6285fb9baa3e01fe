#pragma once
// Owns spawned tasks and resumes suspended coroutines once per frame, in the order they suspended.
// Awaitables: NextFrame(), WaitSeconds(s), WaitUntil(predicate) and AsyncValue<T> (a result that some
// other code sets later; the awaiting coroutine resumes in the next resumption phase after that).
//
// A task may have an owner (Spawn with `ownerAlive`; Behaviour::StartTask passes its object): once the
// owner is gone, the task is dropped at its next wake-up instead of resumed (its frame and every task it
// awaits are destroyed, nothing after its suspension point runs, not even a WaitUntil predicate), so code
// after an await may use its owner's members without checking.
#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>
#include <unordered_map>
#include <vector>

#include "engine/Task.h"

namespace fm {

class Scheduler {
public:
    Scheduler();
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // The scheduler of the running app; tests may make their own and install it.
    static Scheduler& Current();
    static void SetCurrent(Scheduler* scheduler);
    static Scheduler* CurrentOrNull();

    // Starts the task now; the scheduler owns it from here on. With `ownerAlive`, the task is dropped
    // at the first wake-up at which it answers false.
    void Spawn(Task<void> task, std::function<bool()> ownerAlive = nullptr);

    // Start of a frame: `now` is the frame clock in seconds, `frame` the frame number. Waits registered
    // from here on count from this frame.
    void BeginFrame(double now, uint64_t frame);
    // The resumption phase of the frame.
    void Resume();

    // Ends every suspended task (their frames are destroyed without resuming).
    void CancelAll();

    size_t SpawnedCount() const { return roots_.size(); }
    size_t WaitingCount() const { return waiting_.size(); }
    double Now() const { return now_; }
    uint64_t Frame() const { return frame_; }

    // Used by the awaitables; `root` is the suspending task's root id (detail::RootIdOf). A wake-up of a
    // root that has ended or was dropped or cancelled meanwhile is ignored.
    void WaitFrame(std::coroutine_handle<> h, uint64_t root);
    void WaitUntilTime(std::coroutine_handle<> h, double time, uint64_t root);
    void WaitCondition(std::coroutine_handle<> h, std::function<bool()> predicate, uint64_t root);
    void WakeNextPhase(std::coroutine_handle<> h, uint64_t root);

private:
    friend struct detail::TaskPromiseBase;
    struct Waiter {
        std::coroutine_handle<> handle;
        enum class Kind { Frame, Time, Condition, Wake } kind;
        uint64_t frame = 0;
        double time = 0;
        std::function<bool()> predicate = nullptr;
        uint64_t root = 0;
    };
    struct Root {
        std::coroutine_handle<> handle;
        std::function<bool()> ownerAlive;
    };
    void Release(std::coroutine_handle<> h);
    // False when the waiter's task is gone or has just been dropped because its owner is.
    bool StillWanted(const Waiter& w);

    std::unordered_map<uint64_t, Root> roots_;
    // The root whose first run Spawn is in, told through `finished` when it ends during that run.
    struct Spawning {
        uint64_t id = 0;
        bool* finished = nullptr;
    };
    Spawning spawning_;
    uint64_t nextRoot_ = 1;
    std::vector<Waiter> waiting_;
    double now_ = 0;
    uint64_t frame_ = 0;
    bool cancelling_ = false;
};

// Resumes in the next frame's resumption phase.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    template <class P>
    void await_suspend(std::coroutine_handle<P> h) const { Scheduler::Current().WaitFrame(h, detail::RootIdOf(h)); }
    void await_resume() const noexcept {}
};

// Resumes once the frame clock has advanced by the given seconds (never in the same frame).
struct WaitSeconds {
    double seconds;
    bool await_ready() const noexcept { return false; }
    template <class P>
    void await_suspend(std::coroutine_handle<P> h) const {
        Scheduler::Current().WaitUntilTime(h, Scheduler::Current().Now() + seconds, detail::RootIdOf(h));
    }
    void await_resume() const noexcept {}
};

// Resumes in the first resumption phase in which the predicate holds (at once if it holds already):
// `co_await WaitUntil([this] { return ready_; })`.
//
// GCC 12 destroys twice an object that a constructor or braces make inside a co_await expression: the
// std::function of a braced awaiter frees a lambda's captures twice once they outgrow its inline space,
// and so does a lambda that owns something (a string, a shared_ptr) written in the co_await. The
// awaiter therefore comes out of a function call, which GCC handles right, and a predicate that owns
// something must be a named variable (it is copied); written inline it does not compile.
struct ConditionAwaiter {
    std::function<bool()> predicate;
    bool await_ready() const { return predicate(); }
    template <class P>
    void await_suspend(std::coroutine_handle<P> h) const {
        Scheduler::Current().WaitCondition(h, predicate, detail::RootIdOf(h));
    }
    void await_resume() const noexcept {}
};

template <class Predicate>
    requires std::is_lvalue_reference_v<Predicate> || std::is_trivially_destructible_v<std::remove_cvref_t<Predicate>>
ConditionAwaiter WaitUntil(Predicate&& predicate) {
    return ConditionAwaiter{std::forward<Predicate>(predicate)};
}

// A value delivered later. Set() may be called from the main thread only (workers post to the
// CompletionQueue, whose handlers call Set). Awaiting resumes in the resumption phase after Set.
template <class T>
class AsyncValue {
    struct State {
        std::optional<T> value;
        std::vector<std::pair<std::coroutine_handle<>, uint64_t>> waiters;
        std::vector<std::function<void(const T&)>> callbacks;
    };

public:
    AsyncValue() : state_(std::make_shared<State>()) {}
    void Set(T value) const {
        if (state_->value) return;
        state_->value.emplace(std::move(value));
        for (auto [h, root] : state_->waiters) Scheduler::Current().WakeNextPhase(h, root);
        state_->waiters.clear();
        auto callbacks = std::move(state_->callbacks);
        for (auto& cb : callbacks) cb(*state_->value);
    }
    bool Ready() const { return state_->value.has_value(); }
    const T& Value() const { return *state_->value; }
    // Runs the callback when the value arrives (at once if it is there).
    void Then(std::function<void(const T&)> callback) const {
        if (state_->value) callback(*state_->value);
        else state_->callbacks.push_back(std::move(callback));
    }

    struct Awaiter {
        std::shared_ptr<State> state;
        bool await_ready() const noexcept { return false; }
        template <class P>
        void await_suspend(std::coroutine_handle<P> h) const {
            if (state->value) Scheduler::Current().WakeNextPhase(h, detail::RootIdOf(h));
            else state->waiters.emplace_back(h, detail::RootIdOf(h));
        }
        T await_resume() const { return *state->value; }
    };
    Awaiter operator co_await() const { return Awaiter{state_}; }

private:
    std::shared_ptr<State> state_;
};

}  // namespace fm
