#include "server/RateLimiter.h"

#include <algorithm>

namespace fm::server {

bool RateLimiter::Allow(const std::string& client, std::int64_t nowMs) {
    if (perSecond_ <= 0) return true;
    std::lock_guard lock(mutex_);
    // At most one sweep a second, so a crowd of busy clients does not make every request scan the table.
    if (buckets_.size() > kForgetAbove && nowMs - lastSweepMs_ >= 1000) ForgetFullBuckets(nowMs);
    auto [it, fresh] = buckets_.try_emplace(client, Bucket{burst_, nowMs});
    Bucket& b = it->second;
    double elapsed = std::max<std::int64_t>(0, nowMs - b.updatedMs) / 1000.0;
    b.tokens = std::min(burst_, b.tokens + elapsed * perSecond_);
    b.updatedMs = std::max(b.updatedMs, nowMs);
    if (b.tokens < 1) return false;
    b.tokens -= 1;
    return true;
}

void RateLimiter::ForgetFullBuckets(std::int64_t nowMs) {
    lastSweepMs_ = nowMs;
    std::erase_if(buckets_, [&](const auto& entry) {
        const Bucket& b = entry.second;
        return b.tokens + (nowMs - b.updatedMs) / 1000.0 * perSecond_ >= burst_;
    });
}

}  // namespace fm::server
