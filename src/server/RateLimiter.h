#pragma once
// Token buckets in this process, for the store that lives in one process (SQLite): each client may
// make `burst` requests at once and `perSecond` a second after that. Idle full buckets are forgotten,
// so the table stays small however many clients pass by. (The Redis store keeps its buckets in Redis,
// shared by every server process, with the same arithmetic.)
#include <cstdint>
#include <mutex>
#include <string>
#include <unordered_map>

#include "server/Store.h"

namespace fm::server {

class RateLimiter {
public:
    // 0 when the client may make this request now (and it is counted), else the milliseconds until it may.
    std::int64_t Take(const std::string& client, const Budget& budget, std::int64_t nowMs);

private:
    struct Bucket {
        double tokens = 0;
        double burst = 0;
        double perSecond = 0;
        std::int64_t updatedMs = 0;
    };
    static constexpr std::size_t kForgetAbove = 10000;

    void ForgetFullBuckets(std::int64_t nowMs);

    std::mutex mutex_;
    std::int64_t lastSweepMs_ = 0;
    std::unordered_map<std::string, Bucket> buckets_;
};

}  // namespace fm::server
