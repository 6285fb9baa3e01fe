/*
 * Works on views into the caller's text and copies out only the finished names and values. Both
 * parsers fill a multimap, so a repeated name keeps all its values. URL-encoded pairs go through
 * PercentDecode, while multipart uses Parameter for the boundary and for each part's name; one
 * malformed piece discards the whole result.
 */
#include "server/FormData.h"

#include <strings.h>

#include <algorithm>
#include <cctype>

namespace fm::server {
namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

// The value of `name=` among the ';'-separated parameters of a header value, unquoted.
std::optional<std::string> Parameter(std::string_view header, std::string_view name) {
    // Starts at the first ';', so the text before it, such as the media type, is never taken for a
    // parameter.
    std::size_t at = header.find(';');
    while (at != std::string_view::npos) {
        std::string_view rest = header.substr(at + 1);
        std::size_t next = rest.find(';');
        std::string_view item = Trim(rest.substr(0, next));
        std::size_t eq = item.find('=');
        // Sizes are compared first because views are not null-terminated and strncasecmp is
        // bounded only by the given length; it also keeps a longer name from matching by its
        // prefix.
        if (eq != std::string_view::npos && Trim(item.substr(0, eq)).size() == name.size() &&
            strncasecmp(Trim(item.substr(0, eq)).data(), name.data(), name.size()) == 0) {
            std::string_view value = Trim(item.substr(eq + 1));
            // The size check keeps a lone quote from counting as both the opening and the closing
            // one.
            if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
            return std::string(value);
        }
        // next counts from the character after at. In "a;b=1;c=2", at is 1 and next is 3, so the
        // following ';' is at 1 + 1 + 3 = 5.
        at = next == std::string_view::npos ? next : at + 1 + next;
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::string> PercentDecode(std::string_view text, bool plusIsSpace) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '%') {
            // Both digits must exist: "%4" fails as 0 + 2 >= 2, while "%41" passes and gives 4 *
            // 16 + 1 = 65, 'A'.
            if (i + 2 >= text.size()) return std::nullopt;
            int hi = HexDigit(text[i + 1]), lo = HexDigit(text[i + 2]);
            if (hi < 0 || lo < 0) return std::nullopt;
            out += static_cast<char>(hi * 16 + lo);
            i += 2;
        } else if (c == '+' && plusIsSpace) {
            out += ' ';
        } else {
            out += c;
        }
    }
    return out;
}

std::optional<FormFields> ParseUrlEncoded(std::string_view text) {
    FormFields fields;
    while (!text.empty()) {
        std::size_t amp = text.find('&');
        std::string_view pair = text.substr(0, amp);
        // Advanced before the empty-pair check, so the continue for "a=1&&b=2" still makes
        // progress.
        text = amp == std::string_view::npos ? std::string_view() : text.substr(amp + 1);
        if (pair.empty()) continue;
        std::size_t eq = pair.find('=');
        // Decoding comes after the split, so an escaped '&' or '=' stays part of the data. Without
        // '=', the whole pair is the name and the value is empty.
        auto name = PercentDecode(pair.substr(0, eq), true);
        auto value = PercentDecode(eq == std::string_view::npos ? std::string_view() : pair.substr(eq + 1), true);
        if (!name || !value) return std::nullopt;
        fields.emplace(std::move(*name), std::move(*value));
    }
    return fields;
}

std::optional<FormFields> ParseMultipart(std::string_view body, std::string_view contentType) {
    auto boundary = Parameter(contentType, "boundary");
    if (!boundary || boundary->empty() || boundary->size() > 200) return std::nullopt;
    const std::string delimiter = "--" + *boundary;
    FormFields fields;
    // A preamble before the first delimiter is allowed and ignored.
    std::size_t at = 0;
    // Only a delimiter at the very start of the body may lack a preceding line break.
    if (body.substr(0, delimiter.size()) != delimiter) {
        at = body.find("\r\n" + delimiter);
        if (at == std::string_view::npos) return std::nullopt;
        at += 2;
    }
    at += delimiter.size();
    for (;;) {
        // at sits just past a delimiter that was found, so it never exceeds the body's size and
        // substr cannot throw; a cut-off tail matches neither test.
        if (body.substr(at, 2) == "--") return fields;  // the closing delimiter
        if (body.substr(at, 2) != "\r\n") return std::nullopt;
        at += 2;
        std::size_t headersEnd = body.find("\r\n\r\n", at);
        if (headersEnd == std::string_view::npos) return std::nullopt;
        std::string_view headers = body.substr(at, headersEnd - at);
        std::size_t contentStart = headersEnd + 4;
        // The line break before a delimiter belongs to the delimiter, so content that ends in its
        // own newline keeps it.
        std::size_t contentEnd = body.find("\r\n" + delimiter, contentStart);
        if (contentEnd == std::string_view::npos) return std::nullopt;

        std::optional<std::string> name;
        while (!headers.empty()) {
            std::size_t eol = headers.find("\r\n");
            std::string_view line = headers.substr(0, eol);
            headers = eol == std::string_view::npos ? std::string_view() : headers.substr(eol + 2);
            static constexpr std::string_view kDisposition = "content-disposition:";
            if (line.size() > kDisposition.size() && strncasecmp(line.data(), kDisposition.data(), kDisposition.size()) == 0)
                name = Parameter(line.substr(kDisposition.size()), "name");
        }
        // A part without a name fails the whole body rather than being skipped.
        if (!name) return std::nullopt;
        fields.emplace(std::move(*name), std::string(body.substr(contentStart, contentEnd - contentStart)));
        at = contentEnd + 2 + delimiter.size();
    }
}

bool IsMediaType(std::string_view contentType, std::string_view type) {
    // With "text/plain; charset=utf-8", head is "text/plain"; without a ';' it is the whole
    // trimmed value.
    std::string_view head = Trim(contentType.substr(0, contentType.find(';')));
    return head.size() == type.size() && strncasecmp(head.data(), type.data(), type.size()) == 0;
}

}  // namespace fm::server
