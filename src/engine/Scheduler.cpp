#include "engine/Scheduler.h"

#include <exception>

#include "engine/Log.h"

namespace fm {
namespace {
Scheduler* current = nullptr;
}

void detail::TaskPromiseBase::ReleaseRoot(Scheduler* owner, std::coroutine_handle<> h) noexcept { owner->Release(h); }

Scheduler::Scheduler() = default;

Scheduler::~Scheduler() {
    CancelAll();
    if (current == this) current = nullptr;
}

Scheduler& Scheduler::Current() {
    static Scheduler fallback;
    return current ? *current : fallback;
}

void Scheduler::SetCurrent(Scheduler* scheduler) { current = scheduler; }

Scheduler* Scheduler::CurrentOrNull() { return current; }

void Scheduler::Spawn(Task<void> task, std::function<bool()> ownerAlive) {
    auto h = task.Release();
    if (!h) return;
    uint64_t id = nextRoot_++;
    h.promise().owner = this;
    h.promise().rootId = id;
    // Most tasks that finish at once (a pooled object handed out, a ready asset) never wait, so they are
    // listed only when their first run leaves them suspended. Nested spawns keep their own marks.
    bool finished = false;
    Spawning outer = spawning_;
    spawning_ = {id, &finished};
    h.resume();
    spawning_ = outer;
    if (!finished) roots_.emplace(id, Root{h, std::move(ownerAlive)});
}

void Scheduler::Release(std::coroutine_handle<> h) {
    // Called from a root task's final suspension: report its failure, then free its frame.
    auto typed = std::coroutine_handle<Task<void>::promise_type>::from_address(h.address());
    if (auto error = typed.promise().error) {
        try {
            std::rethrow_exception(error);
        } catch (const std::exception& e) {
            Log::Error("task failed: {}", e.what());
        } catch (...) {
            Log::Error("task failed");
        }
    }
    if (cancelling_) return;  // CancelAll destroys the frames itself
    uint64_t id = typed.promise().rootId;
    if (id == spawning_.id && spawning_.finished) *spawning_.finished = true;
    else roots_.erase(id);
    h.destroy();
}

void Scheduler::WaitFrame(std::coroutine_handle<> h, uint64_t root) {
    waiting_.push_back({h, Waiter::Kind::Frame, frame_, 0, nullptr, root});
}

void Scheduler::WaitUntilTime(std::coroutine_handle<> h, double time, uint64_t root) {
    waiting_.push_back({h, Waiter::Kind::Time, frame_, time, nullptr, root});
}

void Scheduler::WaitCondition(std::coroutine_handle<> h, std::function<bool()> predicate, uint64_t root) {
    waiting_.push_back({h, Waiter::Kind::Condition, frame_, 0, std::move(predicate), root});
}

void Scheduler::WakeNextPhase(std::coroutine_handle<> h, uint64_t root) {
    waiting_.push_back({h, Waiter::Kind::Wake, frame_, 0, nullptr, root});
}

bool Scheduler::StillWanted(const Waiter& w) {
    if (w.root == 0) return true;  // a coroutine that is not one of our tasks
    auto it = roots_.find(w.root);
    if (it == roots_.end()) return false;
    if (!it->second.ownerAlive || it->second.ownerAlive()) return true;
    // The owner is gone: the whole chain goes with the root's frame (each awaited task is destroyed by
    // the frame that awaits it), and nothing of it runs again.
    std::coroutine_handle<> root = it->second.handle;
    roots_.erase(it);
    root.destroy();
    return false;
}

void Scheduler::BeginFrame(double now, uint64_t frame) {
    now_ = now;
    frame_ = frame;
}

void Scheduler::Resume() {
    const double now = now_;
    const uint64_t frame = frame_;
    // Waiters added while resuming belong to a later phase.
    std::vector<Waiter> due;
    due.swap(waiting_);
    std::vector<Waiter> keep;
    for (auto& w : due) {
        if (!StillWanted(w)) continue;
        bool ready = false;
        switch (w.kind) {
            case Waiter::Kind::Frame: ready = frame > w.frame; break;
            case Waiter::Kind::Time: ready = frame > w.frame && now >= w.time - 1e-9; break;
            case Waiter::Kind::Condition: ready = w.predicate(); break;
            case Waiter::Kind::Wake: ready = true; break;
        }
        if (ready) w.handle.resume();
        else keep.push_back(std::move(w));
    }
    keep.insert(keep.end(), std::make_move_iterator(waiting_.begin()), std::make_move_iterator(waiting_.end()));
    waiting_.swap(keep);
}

void Scheduler::CancelAll() {
    cancelling_ = true;
    waiting_.clear();
    auto roots = std::move(roots_);
    roots_.clear();
    for (auto& [id, root] : roots) root.handle.destroy();
    cancelling_ = false;
}

}  // namespace fm
