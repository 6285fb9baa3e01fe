#pragma once
// A secret setting (a client token, a media key). It can be handed to whatever needs the value, but it
// never prints: formatting it gives "<hidden>", so a log line built carelessly still leaks nothing.
#include <fmt/format.h>

#include <string>
#include <utility>

namespace fm {

class Secret {
public:
    Secret() = default;
    explicit Secret(std::string value) : value_(std::move(value)) {}

    bool Empty() const { return value_.empty(); }
    // Only to pass the value on to an SDK or a request header; never into a log line or a widget.
    const std::string& Reveal() const { return value_; }
    bool operator==(const Secret&) const = default;

private:
    std::string value_;
};

}  // namespace fm

template <>
struct fmt::formatter<fm::Secret> : fmt::formatter<std::string_view> {
    template <class Context>
    auto format(const fm::Secret&, Context& ctx) const {
        return fmt::formatter<std::string_view>::format("<hidden>", ctx);
    }
};
