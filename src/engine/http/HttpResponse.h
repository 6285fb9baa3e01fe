#pragma once
#include <string>

namespace fm {

// A successful (2xx) answer.
struct HttpResponse {
    int status = 0;
    std::string body;
    std::string contentType;
};

}  // namespace fm
