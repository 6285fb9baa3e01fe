#pragma once
// Who the client is when a front (nginx) passes the request on: X-Forwarded-For is believed only on a
// connection from a trusted proxy, and only as far back as the hops are trusted proxies themselves,
// so a client cannot choose its own address by sending the header.
#include <string>
#include <vector>

#include "server/HttpMessage.h"

namespace fm::server {

class ClientAddress {
public:
    // Each entry an address ("127.0.0.1", "::1") or a network ("10.0.0.0/8"); throws
    // std::invalid_argument naming a bad one.
    explicit ClientAddress(const std::vector<std::string>& trustedProxies);

    bool IsTrusted(const std::string& address) const;
    // The client's address for a request that arrived from `peer`.
    std::string Resolve(const HttpRequest& request) const;

private:
    struct Network {
        std::vector<unsigned char> bytes;
        int prefix = 0;
    };
    static bool ParseAddress(const std::string& text, std::vector<unsigned char>& bytes);
    std::vector<Network> trusted_;
};

}  // namespace fm::server
