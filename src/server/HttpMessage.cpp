/*
 * Lookups give an empty string for a missing name, so callers that must tell missing from empty
 * need HasHeader or QueryCount.
 */
#include "server/HttpMessage.h"

#include <strings.h>

namespace fm::server {

bool CaseInsensitiveLess::operator()(const std::string& a, const std::string& b) const {
    // Names that differ only in case order neither way, which makes them one key in HeaderMap.
    return strcasecmp(a.c_str(), b.c_str()) < 0;
}

std::string HttpRequest::Header(const std::string& name) const {
    auto found = headers.find(name);
    return found == headers.end() ? std::string() : found->second;
}

std::string HttpRequest::QueryValue(const std::string& name) const {
    auto found = query.find(name);
    return found == query.end() ? std::string() : found->second;
}

void HttpResponse::SetHeader(const std::string& name, const std::string& value) {
    // The multimap would otherwise keep the old values beside the new one.
    headers.erase(name);
    headers.emplace(name, value);
}

void HttpResponse::SetContent(std::string bytes, const std::string& contentType) {
    body = std::move(bytes);
    SetHeader("Content-Type", contentType);
}

}  // namespace fm::server
