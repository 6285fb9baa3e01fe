#include "server/RateLimiter.h"

#include <algorithm>
#include <cmath>

namespace fm::server {

std::int64_t RateLimiter::Take(const std::string& client, const Budget& budget, std::int64_t nowMs) {
    if (budget.perSecond <= 0) return 0;
    std::lock_guard lock(mutex_);
    // At most one sweep a second, so a crowd of busy clients does not make every request scan the table.
    if (buckets_.size() > kForgetAbove && nowMs - lastSweepMs_ >= 1000) ForgetFullBuckets(nowMs);
    auto [it, fresh] = buckets_.try_emplace(client, Bucket{budget.burst, budget.burst, budget.perSecond, nowMs});
    Bucket& b = it->second;
    b.burst = budget.burst;
    b.perSecond = budget.perSecond;
    double elapsed = std::max<std::int64_t>(0, nowMs - b.updatedMs) / 1000.0;
    b.tokens = std::min(budget.burst, b.tokens + elapsed * budget.perSecond);
    b.updatedMs = std::max(b.updatedMs, nowMs);
    // The small allowance keeps a wait of exactly 60 s from reading as 60.000000001.
    if (b.tokens < 1) return static_cast<std::int64_t>(std::ceil((1 - b.tokens) * 1000 / budget.perSecond - 1e-6));
    b.tokens -= 1;
    return 0;
}

void RateLimiter::ForgetFullBuckets(std::int64_t nowMs) {
    lastSweepMs_ = nowMs;
    std::erase_if(buckets_, [&](const auto& entry) {
        const Bucket& b = entry.second;
        return b.tokens + (nowMs - b.updatedMs) / 1000.0 * b.perSecond >= b.burst;
    });
}

}  // namespace fm::server
