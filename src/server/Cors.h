#pragma once
// Cross-origin requests from the browser build of the game: allowed only for the origins the
// operator names (none by default). An allowed origin is echoed back, never a wildcard, and every
// answer says it varies by Origin so a cache does not hand one origin's answer to another.
#include <string>
#include <vector>

#include "server/HttpMessage.h"

namespace fm::server {

class Cors {
public:
    explicit Cors(std::vector<std::string> allowedOrigins) : origins_(std::move(allowedOrigins)) {}

    // The headers every answer to an allowed origin carries.
    void Decorate(const HttpRequest& request, HttpResponse& response) const;
    // The answer to a preflight OPTIONS for a path whose routes take `methods`.
    void Preflight(const HttpRequest& request, const std::vector<std::string>& methods, HttpResponse& response) const;

private:
    bool Allowed(const std::string& origin) const;
    std::vector<std::string> origins_;
};

}  // namespace fm::server
