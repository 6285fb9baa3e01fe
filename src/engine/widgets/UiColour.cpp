/*
 * Reads a colour field as hex text or as a number array, scaling hex bytes from 0..255 to 0..1.
 */
#include "engine/widgets/UiColour.h"

#include <cctype>
#include <nlohmann/json.hpp>

namespace fm {

// Leaves `out` untouched on failure. "#FF8000" gives the bytes 255, 128, 0 and, with no fourth
// pair, the preset alpha 255, so about (1, 0.5, 0, 1).
bool ParseHexColour(const std::string& text, Color& out) {
    if (text.size() != 7 && text.size() != 9) return false;
    if (text[0] != '#') return false;
    unsigned v[4] = {0, 0, 0, 255};
    for (size_t i = 0; i + 1 < text.size(); i += 2) {
        unsigned byte = 0;
        for (size_t k = 1; k <= 2; ++k) {
            char c = static_cast<char>(std::tolower(static_cast<unsigned char>(text[i + k])));
            if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
            byte = byte * 16 + static_cast<unsigned>(std::isdigit(static_cast<unsigned char>(c)) ? c - '0' : c - 'a' + 10);
        }
        v[i / 2] = byte;
    }
    out = {v[0] / 255.0f, v[1] / 255.0f, v[2] / 255.0f, v[3] / 255.0f};
    return true;
}

Color ReadUiColour(const JsonReader& fields, const char* key, Color fallback) {
    // Only a missing key yields the fallback; a malformed string is reported through Fail.
    if (!fields.Has(key)) return fallback;
    const auto& raw = fields.Raw().at(key);
    if (raw.is_string()) {
        Color c;
        if (!ParseHexColour(raw.get<std::string>(), c)) fields.Fail(key, "expected a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
        return c;
    }
    return fields.Colour(key);
}

}  // namespace fm
