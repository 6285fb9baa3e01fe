/*
 * Every time query passes through one optional pinned moment, so pinning also moves the default
 * date.
 */
#include "engine/WallClock.h"

#include <chrono>
#include <ctime>

#include <fmt/format.h>

namespace fm {
namespace {
std::optional<int64_t> pinned;
}

int64_t WallClock::NowSeconds() {
    if (pinned) return *pinned;
    using namespace std::chrono;
    auto ms = duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
    // 1499 ms gives 1 and 1500 gives 2, so the result can run half a second ahead.
    return (ms + 500) / 1000;  // rounded to the nearest second
}

std::string WallClock::DateString(std::optional<int64_t> seconds) {
    std::time_t t = static_cast<std::time_t>(seconds.value_or(NowSeconds()));
    std::tm local{};
    localtime_r(&t, &local);
    // tm_year counts from 1900 and tm_mon from 0: 124 and 2 print as 2024-3.
    return fmt::format("{}-{}-{}", local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
}

void WallClock::SetForTest(std::optional<int64_t> seconds) { pinned = seconds; }

}  // namespace fm
