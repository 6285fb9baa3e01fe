/*
 * Runs callbacks after a delay through the Scheduler, each holding a shared flag that tells
 * whether it may still be made.
 */
#include "sdk/DelayedCalls.h"

#include "engine/Scheduler.h"

namespace fm {
namespace {

Task<void> CallLater(double seconds, std::shared_ptr<bool> alive, std::function<void()> call) {
    co_await WaitSeconds{seconds};
    if (*alive) call();
}

}  // namespace

void DelayedCalls::After(double seconds, std::function<void()> call) {
    if (seconds <= 0) {
        call();
        return;
    }
    Scheduler::Current().Spawn(CallLater(seconds, alive_, std::move(call)));
}

void DelayedCalls::CancelAll() {
    *alive_ = false;
    // Waiting calls keep the old flag, now false; later ones get this new one.
    alive_ = std::make_shared<bool>(true);
}

}  // namespace fm
