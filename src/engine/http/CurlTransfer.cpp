/*
 * Sets up one HTTP exchange on a libcurl easy handle and turns its outcome into a response or an
 * error. The constructor translates the request into options; while the transfer runs, libcurl
 * calls OnBody and OnHeader with this object as context, and Finish reads what they gathered.
 * libcurl holds raw pointers to the object and its buffers, so it must stay at one address while
 * the handle is in use. CurlLibrary::Open must have succeeded beforehand, since the calls go
 * through Curl().
 */
#include "engine/http/CurlTransfer.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>

namespace fm {

CurlTransfer::CurlTransfer(const HttpRequest& request) : easy_(Curl().easy_init()), maxBodyBytes_(request.limits.maxBodyBytes) {
    Curl().easy_setopt(easy_, CURLOPT_URL, request.url.c_str());
    // libcurl speaks other schemes too, local files among them; these two options bar them for the
    // first address and for redirects.
    Curl().easy_setopt(easy_, CURLOPT_PROTOCOLS_STR, "http,https");
    Curl().easy_setopt(easy_, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    // libcurl sends our own headers to wherever a redirect points, so a request carrying a secret header
    // does not follow redirects at all; it sees the redirect as an HTTP status instead.
    bool carriesSecret = false;
    for (const HttpHeader& h : request.headers) carriesSecret = carriesSecret || h.IsSecret();
    Curl().easy_setopt(easy_, CURLOPT_FOLLOWLOCATION, carriesSecret ? 0L : 1L);
    // easy_setopt is variadic and converts nothing, so number options must already be long, hence
    // the L.
    Curl().easy_setopt(easy_, CURLOPT_MAXREDIRS, 3L);
    Curl().easy_setopt(easy_, CURLOPT_SSL_VERIFYPEER, 1L);
    Curl().easy_setopt(easy_, CURLOPT_SSL_VERIFYHOST, 2L);
    // Keeps libcurl from using signals for timeouts, which would disturb a process with several
    // threads.
    Curl().easy_setopt(easy_, CURLOPT_NOSIGNAL, 1L);
    Curl().easy_setopt(easy_, CURLOPT_CONNECTTIMEOUT_MS, request.limits.connectTimeoutMs);
    Curl().easy_setopt(easy_, CURLOPT_TIMEOUT_MS, request.limits.totalTimeoutMs);
    // A declared length over the bound is refused before the body comes; an undeclared one is cut in OnBody.
    Curl().easy_setopt(easy_, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(request.limits.maxBodyBytes));
    Curl().easy_setopt(easy_, CURLOPT_USERAGENT, "Floatmere");
    Curl().easy_setopt(easy_, CURLOPT_ERRORBUFFER, errorText_);
    Curl().easy_setopt(easy_, CURLOPT_WRITEFUNCTION, &CurlTransfer::OnBody);
    Curl().easy_setopt(easy_, CURLOPT_WRITEDATA, this);
    Curl().easy_setopt(easy_, CURLOPT_HEADERFUNCTION, &CurlTransfer::OnHeader);
    Curl().easy_setopt(easy_, CURLOPT_HEADERDATA, this);

    // slist_append copies the text, so the temporary string may go. The list itself is not copied
    // by libcurl and has to outlive the transfer.
    for (const HttpHeader& h : request.headers)
        headers_ = Curl().slist_append(headers_, (h.name + ": " + h.value).c_str());
    if (headers_) Curl().easy_setopt(easy_, CURLOPT_HTTPHEADER, headers_);

    if (request.method == HttpRequest::Method::Put) {
        // libcurl does not copy POSTFIELDS, so the body is kept in a member.
        requestBody_ = request.body;
        // POSTFIELDS alone would send a POST; this replaces the verb.
        Curl().easy_setopt(easy_, CURLOPT_CUSTOMREQUEST, "PUT");
        Curl().easy_setopt(easy_, CURLOPT_POSTFIELDS, requestBody_.data());
        Curl().easy_setopt(easy_, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(requestBody_.size()));
    } else if (request.method == HttpRequest::Method::Post) {
        // A form takes precedence: when both are given, the plain body is not sent.
        if (!request.form.empty()) {
            form_ = Curl().mime_init(easy_);
            for (const HttpFormField& field : request.form) {
                curl_mimepart* part = Curl().mime_addpart(form_);
                Curl().mime_name(part, field.name.c_str());
                Curl().mime_data(part, field.value.data(), field.value.size());
            }
            Curl().easy_setopt(easy_, CURLOPT_MIMEPOST, form_);
        } else {
            requestBody_ = request.body;
            Curl().easy_setopt(easy_, CURLOPT_POST, 1L);
            Curl().easy_setopt(easy_, CURLOPT_POSTFIELDS, requestBody_.data());
            // With the size given, libcurl does not look for a terminating zero, so a body may
            // contain zero bytes.
            Curl().easy_setopt(easy_, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(requestBody_.size()));
        }
    }
}

CurlTransfer::~CurlTransfer() {
    // The easy handle still refers to the form and the header list, so it goes first. Both later
    // calls accept null.
    Curl().easy_cleanup(easy_);
    Curl().mime_free(form_);
    Curl().slist_free_all(headers_);
}

size_t CurlTransfer::OnBody(char* data, size_t size, size_t count, void* self) {
    auto* t = static_cast<CurlTransfer*>(self);
    size_t n = size * count;
    // With a bound of 1000 and 900 bytes held, a chunk of 200 is refused whole, while one of 100
    // still fits.
    if (t->body_.size() + n > t->maxBodyBytes_) {
        t->overLimit_ = true;
        return 0;  // abandons the transfer
    }
    t->body_.append(data, n);
    return n;
}

size_t CurlTransfer::OnHeader(char* data, size_t size, size_t count, void* self) {
    auto* t = static_cast<CurlTransfer*>(self);
    size_t n = size * count;
    std::string line(data, n);
    // A new status line starts another answer (after a redirect or a 100 Continue): only the last one counts.
    if (line.rfind("HTTP/", 0) == 0) {
        t->answerHeaders_.clear();
        return n;
    }
    size_t colon = line.find(':');
    // The blank line that ends the headers has no colon. Skipped lines still return n, since any
    // other count makes libcurl abort.
    if (colon == std::string::npos || t->answerHeaders_.size() >= 64) return n;
    std::string name = line.substr(0, colon);
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    size_t start = line.find_first_not_of(" \t", colon + 1);
    // For "X-A:\r\n" start is 4, at the carriage return, and end is 3, at the colon, so the value
    // is empty. A repeated name keeps its last value.
    size_t end = line.find_last_not_of(" \t\r\n");
    t->answerHeaders_[name] = start == std::string::npos || end < start ? "" : line.substr(start, end - start + 1);
    return n;
}

HttpResult<HttpResponse> CurlTransfer::Finish(CURLcode code) {
    // Tested first because the abort in OnBody reaches us as a write error, which would otherwise
    // be reported as Transport.
    if (overLimit_ || code == CURLE_FILESIZE_EXCEEDED)
        return HttpError{HttpError::Kind::TooLarge, 0, fmt::format("body larger than {} bytes, abandoned", maxBodyBytes_), {}};
    if (code == CURLE_OPERATION_TIMEDOUT)
        return HttpError{HttpError::Kind::Timeout, 0, errorText_[0] ? errorText_ : "timed out", {}};
    if (code != CURLE_OK) {
        std::string detail = errorText_[0] ? errorText_ : Curl().easy_strerror(code);
        return HttpError{HttpError::Kind::Transport, 0, detail, {}};
    }
    long status = 0;
    Curl().easy_getinfo(easy_, CURLINFO_RESPONSE_CODE, &status);
    // A redirect that was not followed ends here as well. The body moves into the error, so the
    // caller can read the server's explanation.
    if (status < 200 || status >= 300)
        return HttpError{HttpError::Kind::Status, static_cast<int>(status), fmt::format("HTTP status {}", status), std::move(body_)};
    HttpResponse response;
    response.status = static_cast<int>(status);
    response.body = std::move(body_);
    response.headers = std::move(answerHeaders_);
    char* type = nullptr;
    // The string belongs to the easy handle, so the response takes a copy; it is null when the
    // server sent no type.
    if (Curl().easy_getinfo(easy_, CURLINFO_CONTENT_TYPE, &type) == CURLE_OK && type) response.contentType = type;
    return response;
}

}  // namespace fm
