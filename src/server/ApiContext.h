#pragma once
// What every route handler shares: the store, the settings, the rate limit and the clock, and the
// steps each request begins with (who is asking, may they ask now).
#include <httplib.h>

#include <cstdint>
#include <functional>
#include <string>

#include "server/RateLimiter.h"
#include "server/ServerConfig.h"
#include "server/Store.h"

namespace fm::server {

using Clock = std::function<std::int64_t()>;  // milliseconds since 1970-01-01 UTC
std::int64_t SystemClockMs();

class ApiContext {
public:
    ApiContext(ServerConfig config, IStore& store, Clock clock);

    IStore& store() { return store_; }
    const ServerConfig& config() const { return config_; }
    std::int64_t Now() const { return clock_(); }
    void SetPublicUrl(std::string url) { config_.publicUrl = std::move(url); }

    // The account of the request's "Authorization: Bearer <token>", counted against its own rate limit.
    // Throws 401 (counted against the address) when the token is missing, malformed or unknown.
    Account Authenticate(const httplib::Request& request);
    // For requests without an account: counted against the address.
    void LimitByAddress(const httplib::Request& request);

    bool IsStatistic(const std::string& name) const;
    // The address a client fetches the portrait from; empty for none.
    std::string PortraitUrl(const std::string& portraitId) const;

private:
    void Limit(const std::string& client);

    ServerConfig config_;
    IStore& store_;
    Clock clock_;
    RateLimiter limiter_;
};

}  // namespace fm::server
