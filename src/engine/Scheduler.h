#pragma once
// Owns spawned tasks and resumes suspended coroutines once per frame, in the order they suspended.
// Awaitables: NextFrame(), WaitSeconds(s), WaitUntil(predicate) and AsyncValue<T> (a result that some
// other code sets later; the awaiting coroutine resumes in the next resumption phase after that).
#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <unordered_set>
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

    // Starts the task now; the scheduler owns it from here on.
    void Spawn(Task<void> task);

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

    // Used by the awaitables.
    void WaitFrame(std::coroutine_handle<> h);
    void WaitUntilTime(std::coroutine_handle<> h, double time);
    void WaitCondition(std::coroutine_handle<> h, std::function<bool()> predicate);
    void WakeNextPhase(std::coroutine_handle<> h);
    // Bumped by CancelAll: a wake-up registered before it names a frame that no longer exists.
    uint64_t Epoch() const { return epoch_; }
    void WakeNextPhase(std::coroutine_handle<> h, uint64_t epoch) { if (epoch == epoch_) WakeNextPhase(h); }

private:
    friend struct detail::TaskPromiseBase;
    struct Waiter {
        std::coroutine_handle<> handle;
        enum class Kind { Frame, Time, Condition, Wake } kind;
        uint64_t frame = 0;
        double time = 0;
        std::function<bool()> predicate;
    };
    void Release(std::coroutine_handle<> h);

    std::unordered_set<void*> roots_;
    std::vector<Waiter> waiting_;
    double now_ = 0;
    uint64_t frame_ = 0;
    bool cancelling_ = false;
    uint64_t epoch_ = 0;
};

// Resumes in the next frame's resumption phase.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h) const { Scheduler::Current().WaitFrame(h); }
    void await_resume() const noexcept {}
};

// Resumes once the frame clock has advanced by the given seconds (never in the same frame).
struct WaitSeconds {
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h) const {
        Scheduler::Current().WaitUntilTime(h, Scheduler::Current().Now() + seconds);
    }
    void await_resume() const noexcept {}
};

// Resumes in the first resumption phase in which the predicate holds (at once if it holds already).
struct WaitUntil {
    std::function<bool()> predicate;
    bool await_ready() const { return predicate(); }
    void await_suspend(std::coroutine_handle<> h) const { Scheduler::Current().WaitCondition(h, predicate); }
    void await_resume() const noexcept {}
};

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
        for (auto [h, epoch] : state_->waiters) Scheduler::Current().WakeNextPhase(h, epoch);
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
        void await_suspend(std::coroutine_handle<> h) const {
            if (state->value) Scheduler::Current().WakeNextPhase(h);
            else state->waiters.emplace_back(h, Scheduler::Current().Epoch());
        }
        T await_resume() const { return *state->value; }
    };
    Awaiter operator co_await() const { return Awaiter{state_}; }

private:
    std::shared_ptr<State> state_;
};

}  // namespace fm
