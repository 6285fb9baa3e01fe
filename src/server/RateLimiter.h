#pragma once
// Requests per client per second, as token buckets: each client may make `burst` requests at once and
// `perSecond` a second after that. A client is an account once its token is known, else its address,
// so players behind one address do not share a bucket. Idle full buckets are forgotten, so the table
// stays small however many clients pass by.
#include <cstdint>
#include <mutex>
#include <string>
#include <unordered_map>

namespace fm::server {

class RateLimiter {
public:
    // perSecond 0 turns the limit off.
    RateLimiter(double perSecond, double burst) : perSecond_(perSecond), burst_(burst) {}

    // True when the client may make this request now (and counts it).
    bool Allow(const std::string& client, std::int64_t nowMs);

private:
    struct Bucket {
        double tokens = 0;
        std::int64_t updatedMs = 0;
    };
    static constexpr std::size_t kForgetAbove = 10000;

    void ForgetFullBuckets(std::int64_t nowMs);

    double perSecond_;
    double burst_;
    std::mutex mutex_;
    std::int64_t lastSweepMs_ = 0;
    std::unordered_map<std::string, Bucket> buckets_;
};

}  // namespace fm::server
