#pragma once
// One request as a libcurl easy handle: built from an HttpRequest with TLS verification on, only http
// and https allowed, the body collected up to the request's bound, and the outcome turned into a
// result. Used by the HttpClient's worker thread only.
#include <map>
#include <string>

#include "engine/http/CurlLibrary.h"
#include "engine/http/HttpRequest.h"
#include "engine/http/HttpResponse.h"
#include "engine/http/HttpResult.h"

namespace fm {

class CurlTransfer {
public:
    explicit CurlTransfer(const HttpRequest& request);
    ~CurlTransfer();
    CurlTransfer(const CurlTransfer&) = delete;
    CurlTransfer& operator=(const CurlTransfer&) = delete;

    CURL* Handle() const { return easy_; }
    // The outcome once libcurl reports the transfer done with `code`.
    HttpResult<HttpResponse> Finish(CURLcode code);

private:
    static size_t OnBody(char* data, size_t size, size_t count, void* self);
    static size_t OnHeader(char* data, size_t size, size_t count, void* self);

    CURL* easy_ = nullptr;
    curl_slist* headers_ = nullptr;
    curl_mime* form_ = nullptr;
    std::string requestBody_;
    std::string body_;
    std::map<std::string, std::string> answerHeaders_;
    size_t maxBodyBytes_ = 0;
    bool overLimit_ = false;
    char errorText_[CURL_ERROR_SIZE] = {};
};

}  // namespace fm
