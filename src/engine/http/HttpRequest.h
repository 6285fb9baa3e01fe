#pragma once
// A web request as plain data: method, address, headers, body or form fields, and its bounds.
// Headers marked secret (client tokens, account tokens) are sent but never written to the log.
#include <cstddef>
#include <string>
#include <vector>

namespace fm {

struct HttpHeader {
    std::string name;
    std::string value;
    bool secret = false;

    // Marked secret, or a header that carries credentials by its nature (Authorization, Cookie, ...).
    bool IsSecret() const;
};

struct HttpFormField {
    std::string name;
    std::string value;
};

// Every request is bounded: a body larger than maxBodyBytes is abandoned, a connection not made within
// connectTimeoutMs fails, and the whole exchange (a body that never ends included) stops at totalTimeoutMs.
struct HttpLimits {
    size_t maxBodyBytes = 1024 * 1024;
    long connectTimeoutMs = 3000;
    long totalTimeoutMs = 8000;
};

struct HttpRequest {
    enum class Method { Get, Post, Put };
    Method method = Method::Get;
    std::string url;
    std::vector<HttpHeader> headers;
    std::string body;                 // sent as is for a PUT, or a POST without form fields
    std::vector<HttpFormField> form;  // a multipart form POST when not empty
    HttpLimits limits;

    // "POST https://host/path?… [Authorization: <redacted>]": fit for the log. The query and any
    // user name or password in the address are left out, secret header values are redacted.
    std::string Describe() const;
};

// True for "http://..." and "https://..." with something after the scheme. Nothing else is requested:
// libcurl would guess a scheme for "get_version" and go looking for a host of that name.
bool IsHttpAddress(const std::string& url);

// The address without user info and query, for log lines.
std::string RedactUrl(const std::string& url);

}  // namespace fm
