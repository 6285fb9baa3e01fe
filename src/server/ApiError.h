#pragma once
// An error answer: thrown from anywhere in a request's handling, answered as
// {"status": 400, "error": "bad_request", "message": "..."} with the same HTTP status.
#include <stdexcept>
#include <string>

namespace fm::server {

class ApiError : public std::runtime_error {
public:
    ApiError(int status, std::string code, const std::string& message)
        : std::runtime_error(message), status_(status), code_(std::move(code)) {}

    int status() const { return status_; }
    const std::string& code() const { return code_; }

    static ApiError BadRequest(const std::string& message) { return {400, "bad_request", message}; }
    static ApiError Unauthorized(const std::string& message) { return {401, "unauthorized", message}; }
    static ApiError NotFound(const std::string& message) { return {404, "not_found", message}; }

private:
    int status_;
    std::string code_;
};

}  // namespace fm::server
