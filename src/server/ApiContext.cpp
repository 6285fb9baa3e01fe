/*
 * Gathers what route handlers need from the settings, the store and the clock, and reduces a
 * request to the Caller that handlers pass to the store with their work.
 */
#include "server/ApiContext.h"

#include <algorithm>
#include <chrono>

#include "server/Secrets.h"

namespace fm::server {

std::int64_t SystemClockMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

// The portrait folder is read from config_, not from the moved-from parameter, so config_ must
// stay declared before portraits_.
ApiContext::ApiContext(ServerConfig config, IStore& store, Clock clock)
    : config_(std::move(config)), store_(store), portraits_(config_.portraitDir), clock_(std::move(clock)) {}

Caller ApiContext::CallerOf(const HttpRequest& request) const {
    static const std::string kBearer = "Bearer ";
    Caller caller{request.clientAddress, std::nullopt, Now(), config_.limits};
    // Without the header tokenHash stays empty; with any unusable header it becomes "-", so the
    // store can tell no token from a bad one.
    if (request.HasHeader("Authorization")) {
        std::string header = request.Header("Authorization");
        std::string token = header.rfind(kBearer, 0) == 0 ? header.substr(kBearer.size()) : std::string();
        // A token of the wrong shape is refused like an unknown one, without hashing what it holds.
        caller.tokenHash = LooksLikeToken(token) ? HashToken(token) : std::string("-");
    }
    return caller;
}

bool ApiContext::IsStatistic(const std::string& name) const {
    return std::find(config_.statistics.begin(), config_.statistics.end(), name) != config_.statistics.end();
}

std::string ApiContext::PortraitUrl(const std::string& portraitId) const {
    // Nothing is put between the two parts, so publicUrl has to end in a slash.
    return portraitId.empty() ? std::string() : config_.publicUrl + "portraits/" + portraitId;
}

}  // namespace fm::server
