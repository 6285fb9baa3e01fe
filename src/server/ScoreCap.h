#pragma once
// The plain cap against obvious score forgery: a submission may not rise above the stored value by
// more than a game can score in the time since the account's last rise (or since the account was
// made), plus a fixed allowance. A value that is not a rise is never capped, so a retried or older
// submission is answered the same way whenever it comes. It stops a client that posts 2,000,000,000 a
// second after its account was made; it does not stop a patient forger who posts plausible scores,
// and it claims no more than that.
#include <algorithm>
#include <cstdint>

namespace fm::server {

struct ScoreCap {
    static constexpr std::int64_t kMaxValue = 2147483647;  // scores are 32-bit on the client
    static constexpr std::int64_t kMaxElapsedMs = 1'000'000'000'000;  // ~31 years; keeps the product in range

    std::int64_t burst = 1000;      // points allowed at once, whatever the time
    std::int64_t perSecond = 50;    // points a game can earn per second of play, generously

    // Highest value accepted over a stored `best` (0 for none), `elapsedMs` after the last rise. The
    // Redis script computes the same figure; keep the two in step.
    std::int64_t Allowed(std::int64_t best, std::int64_t elapsedMs) const {
        elapsedMs = std::clamp<std::int64_t>(elapsedMs, 0, kMaxElapsedMs);
        return std::min(kMaxValue, best + burst + perSecond * elapsedMs / 1000);
    }
};

}  // namespace fm::server
