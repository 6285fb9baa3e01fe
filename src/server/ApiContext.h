#pragma once
// What every route handler shares: the store, the portrait files, the settings and the clock, and
// who the request is from.
#include <cstdint>
#include <functional>
#include <string>

#include "server/HttpMessage.h"
#include "server/PortraitFiles.h"
#include "server/ServerConfig.h"
#include "server/Store.h"

namespace fm::server {

using Clock = std::function<std::int64_t()>;  // milliseconds since 1970-01-01 UTC
std::int64_t SystemClockMs();

class ApiContext {
public:
    ApiContext(ServerConfig config, IStore& store, Clock clock);

    IStore& store() { return store_; }
    const PortraitFiles& portraits() const { return portraits_; }
    const ServerConfig& config() const { return config_; }
    std::int64_t Now() const { return clock_(); }
    void SetPublicUrl(std::string url) { config_.publicUrl = std::move(url); }

    // The request's client, token and budgets, for the store to check in the same step as its work.
    Caller CallerOf(const HttpRequest& request) const;

    bool IsStatistic(const std::string& name) const;
    // The address a client fetches the portrait from; empty for none.
    std::string PortraitUrl(const std::string& portraitId) const;

private:
    ServerConfig config_;
    IStore& store_;
    PortraitFiles portraits_;
    Clock clock_;
};

}  // namespace fm::server
