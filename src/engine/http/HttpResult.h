#pragma once
// Outcomes of web requests as values: a result holds either the answer or the reason it failed.
// Nothing here throws; callers look at the kind and take their error path.
#include <optional>
#include <string>
#include <utility>

namespace fm {

struct HttpError {
    enum class Kind {
        Transport,  // no answer: refused, unresolvable, TLS not verified, connection broken
        Timeout,    // no connection within the connect timeout, or the whole exchange took too long
        TooLarge,   // the body went past the request's size bound and was abandoned
        Status,     // the server answered with an HTTP error status (status holds it)
        BadBody,    // an answer arrived but is not what was asked for (not JSON, not a picture)
    };
    Kind kind = Kind::Transport;
    int status = 0;       // the HTTP status when one was received, else 0
    std::string message;  // for the log: never carries header values or secrets
    std::string body;     // the server's error body for Status errors (bounded like any body)
};

const char* HttpErrorKindName(HttpError::Kind kind);

template <class T>
class HttpResult {
public:
    HttpResult(T value) : value_(std::move(value)) {}
    HttpResult(HttpError error) : error_(std::move(error)) {}

    bool Ok() const { return value_.has_value(); }
    explicit operator bool() const { return Ok(); }
    // Only when Ok().
    const T& Value() const { return *value_; }
    T& Value() { return *value_; }
    // Only when not Ok().
    const HttpError& Error() const { return *error_; }

private:
    std::optional<T> value_;
    std::optional<HttpError> error_;
};

}  // namespace fm
