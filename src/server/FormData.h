#pragma once
// The text forms a client sends: a query string or an application/x-www-form-urlencoded body, and a
// multipart/form-data body (as libcurl's mime API writes it). Each answers the fields by name, in the
// order sent; none when the text is malformed.
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace fm::server {

using FormFields = std::multimap<std::string, std::string>;

// %XX decoded (and '+' as a space when `plusIsSpace`); none for a broken escape.
std::optional<std::string> PercentDecode(std::string_view text, bool plusIsSpace);

std::optional<FormFields> ParseUrlEncoded(std::string_view text);

// `contentType` is the request's Content-Type, which carries the boundary.
std::optional<FormFields> ParseMultipart(std::string_view body, std::string_view contentType);

// True when the Content-Type names that media type (parameters and case aside).
bool IsMediaType(std::string_view contentType, std::string_view type);

}  // namespace fm::server
