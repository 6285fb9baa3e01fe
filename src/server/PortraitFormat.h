#pragma once
// Uploaded portraits are PNG or JPEG, told apart by their first bytes; the type a client declares is
// not believed, so what the server hands out is always one of the two picture types.
#include <optional>
#include <string>

namespace fm::server {

constexpr std::size_t kMaxPortraitBytes = 128 * 1024;

// "image/png" or "image/jpeg", or none when the bytes are neither.
std::optional<std::string> PortraitContentType(const std::string& bytes);

}  // namespace fm::server
