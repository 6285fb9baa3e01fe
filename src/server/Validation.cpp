/*
 * Checks request input and turns it into typed values, mostly refusing bad input by throwing
 * ApiError. ParseJsonObject settles the size, syntax and field names of a JSON body; IntField,
 * BoolField and StringField then read single members from the result. ParseDecimal instead returns
 * none, leaving the message to its caller, and CheckNickname walks a string code point by code
 * point with NextCodePoint.
 */
#include "server/Validation.h"

#include <charconv>

#include "server/ApiError.h"

namespace fm::server {
namespace {

// Decodes one UTF-8 code point at `i`, advancing it; none for malformed, overlong or surrogate input.
std::optional<char32_t> NextCodePoint(const std::string& s, std::size_t& i) {
    auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    unsigned char lead = byte(i);
    // The high bits of the first byte give the number of bytes that follow: 110 means one, 1110
    // two, 11110 three. A stray continuation byte matches none of them and is refused.
    int extra = lead < 0x80 ? 0 : (lead >> 5) == 6 ? 1 : (lead >> 4) == 14 ? 2 : (lead >> 3) == 30 ? 3 : -1;
    if (extra < 0 || i + static_cast<std::size_t>(extra) >= s.size()) return std::nullopt;
    // The mask keeps the payload bits of the first byte. For C3 A9, C3 & 1F is 3, and 3 << 6
    // joined with 29 gives E9.
    char32_t cp = extra == 0 ? lead : lead & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) {
        unsigned char c = byte(i + k);
        if ((c & 0xC0) != 0x80) return std::nullopt;
        cp = (cp << 6) | (c & 0x3F);
    }
    // The smallest value that needs each length. C0 AF would decode to 2F, below 80, so this
    // longer spelling of a one-byte character is refused.
    static constexpr char32_t kMinForLength[] = {0, 0x80, 0x800, 0x10000};
    if (cp < kMinForLength[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return std::nullopt;
    i += static_cast<std::size_t>(extra) + 1;
    return cp;
}

bool IsControl(char32_t cp) { return cp < 0x20 || (cp >= 0x7F && cp <= 0x9F); }
bool IsSpace(char32_t cp) { return cp == U' ' || cp == U'\u3000'; }

}  // namespace

nlohmann::json ParseJsonObject(const std::string& body, std::initializer_list<std::string_view> allowed) {
    if (body.size() > kMaxJsonBody)
        throw ApiError(413, "too_large", "a JSON body may be at most " + std::to_string(kMaxJsonBody) + " bytes");
    // An empty body counts as an object without fields, so it is the field readers that report
    // what is missing.
    if (body.empty()) return nlohmann::json::object();
    nlohmann::json object = nlohmann::json::parse(body, nullptr, false);
    if (object.is_discarded()) throw ApiError::BadRequest("the body is not valid JSON");
    if (!object.is_object()) throw ApiError::BadRequest("the body must be a JSON object");
    for (const auto& [key, value] : object.items()) {
        bool known = false;
        for (auto name : allowed) known = known || key == name;
        if (!known) throw ApiError::BadRequest("unknown field \"" + key + "\"");
    }
    return object;
}

std::int64_t IntField(const nlohmann::json& object, const std::string& key, std::int64_t min, std::int64_t max,
                      std::optional<std::int64_t> fallback) {
    auto found = object.find(key);
    // The fallback covers an absent key only; null or a wrong type still fails.
    if (found == object.end()) {
        if (fallback) return *fallback;
        throw ApiError::BadRequest("\"" + key + "\" is missing");
    }
    std::string range = "an integer from " + std::to_string(min) + " to " + std::to_string(max);
    if (!found->is_number_integer()) throw ApiError::BadRequest("\"" + key + "\" must be " + range);
    // Unsigned values are compared with max before the conversion: 18446744073709551615 would turn
    // into -1 as a signed number and could pass a negative min, but with a max of 100 it has
    // already failed.
    bool inRange = found->is_number_unsigned() ? found->get<std::uint64_t>() <= static_cast<std::uint64_t>(max) &&
                                                     static_cast<std::int64_t>(found->get<std::uint64_t>()) >= min
                                               : found->get<std::int64_t>() >= min && found->get<std::int64_t>() <= max;
    if (!inRange) throw ApiError::BadRequest("\"" + key + "\" must be " + range);
    return found->get<std::int64_t>();
}

bool BoolField(const nlohmann::json& object, const std::string& key, bool fallback) {
    auto found = object.find(key);
    if (found == object.end()) return fallback;
    if (!found->is_boolean()) throw ApiError::BadRequest("\"" + key + "\" must be true or false");
    return found->get<bool>();
}

std::string StringField(const nlohmann::json& object, const std::string& key) {
    auto found = object.find(key);
    if (found == object.end()) throw ApiError::BadRequest("\"" + key + "\" is missing");
    if (!found->is_string()) throw ApiError::BadRequest("\"" + key + "\" must be a string");
    return found->get<std::string>();
}

std::optional<std::int64_t> ParseDecimal(std::string_view text, std::int64_t min, std::int64_t max) {
    // The longest value that fits, -9223372036854775808, has 20 characters.
    if (text.empty() || text.size() > 20 || text.front() == '+') return std::nullopt;
    std::int64_t value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // from_chars stops at the first character it cannot use, so without the check on ptr, 12x
    // would pass as 12.
    if (ec != std::errc() || ptr != end || value < min || value > max) return std::nullopt;
    return value;
}

void CheckNickname(const std::string& nickname) {
    if (nickname.empty()) throw ApiError::BadRequest("\"nickname\" must not be empty");
    std::size_t count = 0;
    char32_t first = 0, last = 0;
    // The loop has no step of its own, since NextCodePoint moves i. Counting code points means a
    // two-byte letter counts once.
    for (std::size_t i = 0; i < nickname.size();) {
        auto cp = NextCodePoint(nickname, i);
        if (!cp) throw ApiError::BadRequest("\"nickname\" is not valid UTF-8");
        if (IsControl(*cp)) throw ApiError::BadRequest("\"nickname\" must not hold control characters");
        if (count == 0) first = *cp;
        last = *cp;
        ++count;
    }
    if (count > kNicknameMaxCodePoints)
        throw ApiError::BadRequest("\"nickname\" may be at most " + std::to_string(kNicknameMaxCodePoints) + " characters");
    if (IsSpace(first) || IsSpace(last)) throw ApiError::BadRequest("\"nickname\" must not start or end with a space");
}

}  // namespace fm::server
