/*
 * Matches a request's Origin against the configured list by exact string comparison and adds
 * permission headers only on a match. A refused origin is not an error: its answer simply lacks
 * those headers.
 */
#include "server/Cors.h"

#include <algorithm>

namespace fm::server {

bool Cors::Allowed(const std::string& origin) const {
    return !origin.empty() && std::find(origins_.begin(), origins_.end(), origin) != origins_.end();
}

void Cors::Decorate(const HttpRequest& request, HttpResponse& response) const {
    if (origins_.empty()) return;
    // Set before the origin is checked, so an answer cached for a refused origin is not reused for
    // an allowed one.
    response.SetHeader("Vary", "Origin");
    std::string origin = request.Header("Origin");
    if (!Allowed(origin)) return;
    response.SetHeader("Access-Control-Allow-Origin", origin);
    // The new account's token and the wait after a refusal are read by the game from headers.
    response.SetHeader("Access-Control-Expose-Headers", "X-Account-Token, Retry-After");
}

void Cors::Preflight(const HttpRequest& request, const std::vector<std::string>& methods, HttpResponse& response) const {
    response.status = 204;
    // A refused origin still gets the 204, but no allowed methods.
    if (!Allowed(request.Header("Origin"))) return;
    std::string allow;
    for (const auto& m : methods) allow += (allow.empty() ? "" : ", ") + m;
    response.SetHeader("Access-Control-Allow-Methods", allow);
    response.SetHeader("Access-Control-Allow-Headers", "Authorization, Content-Type");
    response.SetHeader("Access-Control-Max-Age", "600");
}

}  // namespace fm::server
