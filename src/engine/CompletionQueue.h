#pragma once
// Worker threads hand results to the main thread here; the frame loop runs the posted handlers in the
// order they were posted. Post may be called from any thread, Drain only from the main thread.
#include <functional>
#include <mutex>
#include <vector>

namespace fm {

class CompletionQueue {
public:
    void Post(std::function<void()> handler);
    // Runs every handler posted before the call; returns how many ran.
    size_t Drain();
    size_t Pending() const;

private:
    mutable std::mutex mutex_;
    std::vector<std::function<void()>> handlers_;
};

}  // namespace fm
