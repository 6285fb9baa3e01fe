/*
 * Builds the validators CLI11 runs on a flag's text. Each factory pairs a check with a short
 * description of the accepted value; the check returns an empty string to accept the text and a
 * message to refuse it. The text itself is never changed here.
 */
#include "app/FlagChecks.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>
#include <cstdlib>

#include "engine/http/HttpRequest.h"

namespace fm {

CLI::Validator WholeNumber(uint64_t least, uint64_t most) {
    // UINT64_MAX stands for no upper bound, so WholeNumber(1) asks for "a whole number of at least
    // 1" and the huge maximum is not printed.
    std::string expected = most != UINT64_MAX ? fmt::format("a whole number from {} to {}", least, most)
                           : least == 0       ? std::string("a whole number (0 or more)")
                                              : fmt::format("a whole number of at least {}", least);
    return CLI::Validator(
        [least, most, expected](std::string& text) -> std::string {
            uint64_t value = 0;
            const char* end = text.data() + text.size();
            auto [stop, error] = std::from_chars(text.data(), end, value);
            bool digitsOnly = !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
            // "12x" parses as 12 but stops before the end; 18446744073709551616 is all digits, and
            // only `error` tells that it overflowed.
            if (!digitsOnly || error != std::errc() || stop != end || value < least || value > most)
                return "expected " + expected + ", not \"" + text + "\"";
            return {};
        },
        expected);
}

CLI::Validator NumberBetween(double least, double most) {
    std::string expected = fmt::format("a number from {} to {}", least, most);
    return CLI::Validator(
        [least, most, expected](std::string& text) -> std::string {
            // strtod, not from_chars: the browser build's library has no floating-point from_chars.
            char* stop = nullptr;
            double value = text.empty() ? 0 : std::strtod(text.c_str(), &stop);
            // Empty text leaves `stop` null, so it is tested first. NaN compares false with both
            // bounds; only isfinite refuses it.
            if (text.empty() || stop != text.c_str() + text.size() || !std::isfinite(value) || value < least || value > most)
                return "expected " + expected + ", not \"" + text + "\"";
            return {};
        },
        expected);
}

CLI::Validator WebAddress() {
    return CLI::Validator(
        [](std::string& text) -> std::string {
            if (IsHttpAddress(text)) return {};
            return "expected an http:// or https:// address, not \"" + text + "\"";
        },
        "an http:// or https:// address");
}

}  // namespace fm
