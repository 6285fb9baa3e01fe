/*
 * Collects handlers under a mutex until Drain takes them as one batch.
 */
#include "engine/CompletionQueue.h"

namespace fm {

void CompletionQueue::Post(std::function<void()> handler) {
    std::lock_guard lock(mutex_);
    handlers_.push_back(std::move(handler));
}

size_t CompletionQueue::Drain() {
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard lock(mutex_);
        // Handlers run after the lock is released, so one may Post; its handler waits for the next
        // Drain.
        batch.swap(handlers_);
    }
    for (auto& h : batch) h();
    return batch.size();
}

size_t CompletionQueue::Pending() const {
    std::lock_guard lock(mutex_);
    return handlers_.size();
}

}  // namespace fm
