/*
 * Checks request addresses and turns requests and error kinds into text for the log. Describe
 * builds the line, passing the address through RedactUrl and asking IsSecret about each header
 * before its value is shown.
 */
#include "engine/http/HttpRequest.h"

#include "engine/http/HttpResult.h"

#include <cctype>

namespace fm {

const char* HttpErrorKindName(HttpError::Kind kind) {
    switch (kind) {
        case HttpError::Kind::Transport: return "transport";
        case HttpError::Kind::Timeout: return "timeout";
        case HttpError::Kind::TooLarge: return "too large";
        case HttpError::Kind::Status: return "status";
        case HttpError::Kind::BadBody: return "bad body";
    }
    // Reached only by a value outside the enumerators.
    return "unknown";
}

bool IsHttpAddress(const std::string& url) {
    auto starts = [&](std::string_view prefix) { return url.size() > prefix.size() && url.compare(0, prefix.size(), prefix) == 0; };
    return starts("http://") || starts("https://");
}

bool HttpHeader::IsSecret() const {
    if (secret) return true;
    std::string lower;
    // Header names are case-insensitive, so "Cookie" and "COOKIE" must both match. The unsigned
    // char cast keeps tolower defined for bytes above 127.
    for (char c : name) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower == "authorization" || lower == "proxy-authorization" || lower == "cookie";
}

std::string RedactUrl(const std::string& url) {
    std::string shown = url;
    size_t query = shown.find_first_of("?#");
    if (query != std::string::npos) shown = shown.substr(0, query) + "?…";
    size_t scheme = shown.find("://");
    size_t hostStart = scheme == std::string::npos ? 0 : scheme + 3;
    size_t pathStart = shown.find('/', hostStart);
    size_t at = shown.rfind('@', pathStart == std::string::npos ? std::string::npos : pathStart);
    if (at != std::string::npos && at >= hostStart) shown.erase(hostStart, at + 1 - hostStart);
    return shown;
}

std::string HttpRequest::Describe() const {
    std::string line = method == Method::Get ? "GET " : method == Method::Put ? "PUT " : "POST ";
    line += RedactUrl(url);
    if (!headers.empty()) {
        line += " [";
        for (size_t i = 0; i < headers.size(); ++i) {
            if (i) line += ", ";
            line += headers[i].name + ": " + (headers[i].IsSecret() ? "<redacted>" : headers[i].value);
        }
        line += "]";
    }
    if (!form.empty()) {
        // Field names only: form values may be anything the caller chose to send.
        line += " form(";
        for (size_t i = 0; i < form.size(); ++i) line += (i ? "," : "") + form[i].name;
        line += ")";
    }
    return line;
}

}  // namespace fm
