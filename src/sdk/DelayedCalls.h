#pragma once
// How the stand-ins answer later: after a number of seconds of frame time, on the main thread, in the
// coroutine phase of the frame. A delay of 0 answers at once, inside the call. Nothing is delivered once
// the owner of the DelayedCalls is gone.
#include <functional>
#include <memory>

namespace fm {

class DelayedCalls {
public:
    DelayedCalls() : alive_(std::make_shared<bool>(true)) {}
    ~DelayedCalls() { *alive_ = false; }
    DelayedCalls(const DelayedCalls&) = delete;
    DelayedCalls& operator=(const DelayedCalls&) = delete;

    void After(double seconds, std::function<void()> call);
    // Drops every call not yet made.
    void CancelAll();

private:
    std::shared_ptr<bool> alive_;
};

}  // namespace fm
