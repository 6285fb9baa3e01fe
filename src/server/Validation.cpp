/*
 * Turns what a client sent into checked values, or throws the error the client is to read. A JSON
 * body goes through ParseJsonObject first, which settles its size, syntax and key names; the field
 * readers then pick typed values out of the object it returns. ParseDecimal serves numbers that
 * arrive as text and answers none instead of throwing, which leaves the message to its caller.
 * CheckNickname walks a name by code points, so its limits do not depend on how many bytes a
 * character takes.
 */
#include "server/Validation.h"

#include <charconv>
#include <set>
#include <utility>
#include <vector>

#include "server/ApiError.h"

namespace fm::server {
namespace {

// Decodes one UTF-8 code point at `i`, advancing it; none for malformed, overlong or surrogate input.
std::optional<char32_t> NextCodePoint(const std::string& s, std::size_t& i) {
    // Plain char may be signed; without the cast a byte such as 0xE4 would be negative and the
    // shifts below would misjudge it.
    auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    unsigned char lead = byte(i);
    // The lead byte's top bits give the number of bytes to follow: 0xE4 >> 4 is 14, so two. A
    // stray continuation byte (0x80 to 0xBF) matches no case and gives -1.
    int extra = lead < 0x80 ? 0 : (lead >> 5) == 6 ? 1 : (lead >> 4) == 14 ? 2 : (lead >> 3) == 30 ? 3 : -1;
    if (extra < 0 || i + static_cast<std::size_t>(extra) >= s.size()) return std::nullopt;
    // The mask keeps the lead's payload bits, and each following byte adds six. E4 B8 AD gives
    // 0x4, then 0x138, then 0x4E2D.
    char32_t cp = extra == 0 ? lead : lead & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) {
        unsigned char c = byte(i + k);
        if ((c & 0xC0) != 0x80) return std::nullopt;
        cp = (cp << 6) | (c & 0x3F);
    }
    // The smallest code point that needs each length. C0 AF decodes to 0x2F, which is below 0x80
    // and so overlong.
    static constexpr char32_t kMinForLength[] = {0, 0x80, 0x800, 0x10000};
    if (cp < kMinForLength[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return std::nullopt;
    i += static_cast<std::size_t>(extra) + 1;
    return cp;
}

bool IsControl(char32_t cp) { return cp < 0x20 || (cp >= 0x7F && cp <= 0x9F); }

// Unicode's format characters (general category Cf): invisible, and some reorder the text around
// them (the bidirectional overrides), so a name could pass for another.
bool IsFormat(char32_t cp) {
    static constexpr std::pair<char32_t, char32_t> kRanges[] = {
        {0x00AD, 0x00AD},   {0x0600, 0x0605},   {0x061C, 0x061C},   {0x06DD, 0x06DD},   {0x070F, 0x070F},
        {0x0890, 0x0891},   {0x08E2, 0x08E2},   {0x180E, 0x180E},   {0x200B, 0x200F},   {0x202A, 0x202E},
        {0x2060, 0x2064},   {0x2066, 0x206F},   {0xFEFF, 0xFEFF},   {0xFFF9, 0xFFFB},   {0x110BD, 0x110BD},
        {0x110CD, 0x110CD}, {0x13430, 0x1343F}, {0x1BCA0, 0x1BCA3}, {0x1D173, 0x1D17A}, {0xE0001, 0xE0001},
        {0xE0020, 0xE007F}};
    for (auto [first, last] : kRanges)
        if (cp >= first && cp <= last) return true;
    return false;
}

// The line and paragraph separators (Zl, Zp) break a name over lines.
bool IsLineBreak(char32_t cp) { return cp == 0x2028 || cp == 0x2029; }

// Every space separator (Zs) counts as a space.
bool IsSpace(char32_t cp) {
    return cp == 0x20 || cp == 0xA0 || cp == 0x1680 || (cp >= 0x2000 && cp <= 0x200A) || cp == 0x202F ||
           cp == 0x205F || cp == 0x3000;
}

}  // namespace

nlohmann::json ParseJsonObject(const std::string& body, std::initializer_list<std::string_view> allowed) {
    // Comes before the parse, so the parser never works on more than kMaxJsonBody bytes.
    if (body.size() > kMaxJsonBody)
        throw ApiError(413, "too_large", "a JSON body may be at most " + std::to_string(kMaxJsonBody) + " bytes");
    if (body.empty()) return nlohmann::json::object();
    // The parser keeps the last of two equal keys; what another reader keeps is its own choice, so
    // such a body means different things to different readers and is refused.
    std::vector<std::set<std::string>> keysOfOpenObjects;
    std::string duplicate;
    auto watch = [&](int, nlohmann::json::parse_event_t event, nlohmann::json& parsed) {
        using Event = nlohmann::json::parse_event_t;
        // One set of keys per object still open, innermost last. {"a":{"x":1},"b":{"x":2}} passes
        // because each "x" has its own set, while a key repeated in one object is caught at any
        // depth.
        if (event == Event::object_start) keysOfOpenObjects.emplace_back();
        else if (event == Event::object_end && !keysOfOpenObjects.empty()) keysOfOpenObjects.pop_back();
        else if (event == Event::key && !keysOfOpenObjects.empty() &&
                 !keysOfOpenObjects.back().insert(parsed.get<std::string>()).second && duplicate.empty())
            duplicate = parsed.get<std::string>();
        // True keeps the value just parsed; false would drop it from the result.
        return true;
    };
    // The last argument turns exceptions off, so bad syntax comes back as a discarded value,
    // tested next.
    nlohmann::json object = nlohmann::json::parse(body, watch, false);
    if (object.is_discarded()) throw ApiError::BadRequest("the body is not valid JSON");
    if (!duplicate.empty()) throw ApiError::BadRequest("the field \"" + duplicate + "\" is given more than once");
    if (!object.is_object()) throw ApiError::BadRequest("the body must be a JSON object");
    // Only the top level is held to `allowed`; a caller that accepts a nested object must check
    // the keys inside it.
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
    if (found == object.end()) {
        // The fallback is returned as given, without a check against [min, max].
        if (fallback) return *fallback;
        throw ApiError::BadRequest("\"" + key + "\" is missing");
    }
    std::string range = "an integer from " + std::to_string(min) + " to " + std::to_string(max);
    // Goes by the JSON number's type, not its value: 3.0 is a float and is refused.
    if (!found->is_number_integer()) throw ApiError::BadRequest("\"" + key + "\" must be " + range);
    // The parser stores non-negative integers as unsigned. They are compared with `max` before any
    // cast to signed, or 18446744073709551615 would turn into -1 and could pass. The cast of `max`
    // takes it to be zero or more.
    bool inRange = found->is_number_unsigned() ? found->get<std::uint64_t>() <= static_cast<std::uint64_t>(max) &&
                                                     static_cast<std::int64_t>(found->get<std::uint64_t>()) >= min
                                               : found->get<std::int64_t>() >= min && found->get<std::int64_t>() <= max;
    if (!inRange) throw ApiError::BadRequest("\"" + key + "\" must be " + range);
    return found->get<std::int64_t>();
}

bool BoolField(const nlohmann::json& object, const std::string& key, bool fallback) {
    auto found = object.find(key);
    if (found == object.end()) return fallback;
    // Nothing is converted: 0, "true" and null are errors, and only an absent key gives the
    // fallback.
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
    // 20 characters hold the longest 64-bit value, "-9223372036854775808". Longer text is refused
    // even when it is only padded with zeros.
    if (text.empty() || text.size() > 20 || text.front() == '+') return std::nullopt;
    std::int64_t value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // `ec` catches overflow and text with no number at its start, leading spaces included; `ptr`
    // catches anything left after the digits, as in "12x".
    if (ec != std::errc() || ptr != end || value < min || value > max) return std::nullopt;
    return value;
}

void CheckNickname(const std::string& nickname) {
    if (nickname.empty()) throw ApiError::BadRequest("\"nickname\" must not be empty");
    std::size_t count = 0;
    char32_t first = 0, last = 0;
    for (std::size_t i = 0; i < nickname.size();) {
        auto cp = NextCodePoint(nickname, i);
        if (!cp) throw ApiError::BadRequest("\"nickname\" is not valid UTF-8");
        if (IsControl(*cp) || IsLineBreak(*cp)) throw ApiError::BadRequest("\"nickname\" must not hold control characters");
        if (IsFormat(*cp))
            throw ApiError::BadRequest("\"nickname\" must not hold invisible formatting characters (such as direction overrides)");
        if (count == 0) first = *cp;
        last = *cp;
        ++count;
    }
    // Counts code points, not bytes: 16 Chinese characters of three bytes each are 48 bytes and
    // pass.
    if (count > kNicknameMaxCodePoints)
        throw ApiError::BadRequest("\"nickname\" may be at most " + std::to_string(kNicknameMaxCodePoints) + " characters");
    // The ends are compared as code points because a space may take several bytes, as U+3000 does.
    // The empty name was refused above, so both are set.
    if (IsSpace(first) || IsSpace(last)) throw ApiError::BadRequest("\"nickname\" must not start or end with a space");
}

}  // namespace fm::server
