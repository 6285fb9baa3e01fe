#pragma once
#include <map>
#include <string>

namespace fm {

// A successful (2xx) answer.
struct HttpResponse {
    int status = 0;
    std::string body;
    std::string contentType;
    // The final answer's headers, by lower-case name (a repeated header keeps its last value). They can
    // carry secrets (an account token), so they are never logged.
    std::map<std::string, std::string> headers;

    const std::string* Header(const std::string& lowerCaseName) const {
        auto it = headers.find(lowerCaseName);
        return it == headers.end() ? nullptr : &it->second;
    }
};

}  // namespace fm
