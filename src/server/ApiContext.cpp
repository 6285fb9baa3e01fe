/*
 * Decides whom a request is counted against and builds what the handlers share. Authenticate finds
 * the account behind a bearer token and charges that account; a request without one is charged to
 * its address. Both go through one limiter, kept apart by the "account " and "address " prefixes
 * of their keys.
 */
#include "server/ApiContext.h"

#include <algorithm>
#include <chrono>

#include "server/ApiError.h"
#include "server/Secrets.h"

namespace fm::server {

std::int64_t SystemClockMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

// The limiter reads config_, not the parameter, which has been moved from by then. This relies on
// config_ being declared before limiter_. The store is held by reference and must outlive the
// context.
ApiContext::ApiContext(ServerConfig config, IStore& store, Clock clock)
    : config_(std::move(config)),
      store_(store),
      clock_(std::move(clock)),
      limiter_(config_.requestsPerSecond, config_.requestBurst) {}

void ApiContext::Limit(const std::string& client) {
    if (!limiter_.Allow(client, Now())) throw ApiError(429, "rate_limited", "too many requests; try again in a second");
}

void ApiContext::LimitByAddress(const httplib::Request& request) { Limit("address " + request.remote_addr); }

Account ApiContext::Authenticate(const httplib::Request& request) {
    static const std::string kBearer = "Bearer ";
    std::string header = request.get_header_value("Authorization");
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    // Any other header leaves the token empty.
    std::string token = header.rfind(kBearer, 0) == 0 ? header.substr(kBearer.size()) : std::string();
    std::optional<Account> account;
    // The store is asked only about a well-formed token, and gets its hash, not the token.
    if (LooksLikeToken(token)) account = store_.FindAccountByTokenHash(HashToken(token));
    if (!account) {
        // Charged before the 401 is thrown, so an address that keeps failing gets 429 instead.
        LimitByAddress(request);
        throw ApiError::Unauthorized("an account token is needed in the header \"Authorization: Bearer <token>\"");
    }
    Limit("account " + account->objectId);
    return *account;
}

bool ApiContext::IsStatistic(const std::string& name) const {
    return std::find(config_.statistics.begin(), config_.statistics.end(), name) != config_.statistics.end();
}

std::string ApiContext::PortraitUrl(const std::string& portraitId) const {
    // The parts are joined as they are, so publicUrl has to end with a slash.
    return portraitId.empty() ? std::string() : config_.publicUrl + "portraits/" + portraitId;
}

}  // namespace fm::server
