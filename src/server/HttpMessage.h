#pragma once
// One HTTP request and its answer as the routes see them, apart from the library that reads and
// writes the socket (HttpServer). Header names are matched without regard to case.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace fm::server {

struct CaseInsensitiveLess {
    bool operator()(const std::string& a, const std::string& b) const;
};
using HeaderMap = std::multimap<std::string, std::string, CaseInsensitiveLess>;

struct HttpRequest {
    std::string method;
    std::string path;       // percent-decoded, without the query
    std::string rawTarget;  // as sent
    std::multimap<std::string, std::string> query;  // decoded names and values
    HeaderMap headers;
    std::string body;
    std::string peerAddress;    // the socket's far end
    std::string clientAddress;  // the player: the peer, or what a trusted proxy says the player is
    std::vector<std::string> matches;  // the route pattern's groups; [0] is the whole path
    bool queryMalformed = false;       // a broken %-escape in the query
    bool keepAlive = true;
    unsigned version = 11;             // 10 or 11

    bool HasHeader(const std::string& name) const { return headers.count(name) > 0; }
    // The header's value, "" when absent.
    std::string Header(const std::string& name) const;
    std::size_t QueryCount(const std::string& name) const { return query.count(name); }
    std::string QueryValue(const std::string& name) const;
};

struct HttpResponse {
    int status = 200;
    HeaderMap headers;
    std::string body;

    void SetHeader(const std::string& name, const std::string& value);
    void SetContent(std::string bytes, const std::string& contentType);
};

}  // namespace fm::server
