#pragma once
// Wall-clock time for saved stamps and daily counters: whole seconds since 1970-01-01 UTC and the local
// date as "year-month-day" without leading zeros. Tests may pin the clock.
#include <cstdint>
#include <optional>
#include <string>

namespace fm {

class WallClock {
public:
    static int64_t NowSeconds();
    // The local date of `seconds` (default: now), e.g. "2024-3-7".
    static std::string DateString(std::optional<int64_t> seconds = std::nullopt);
    // Pins the clock to a moment (nullopt: the real clock again).
    static void SetForTest(std::optional<int64_t> seconds);
};

}  // namespace fm
