#include "server/PortraitFormat.h"

#include <string_view>

namespace fm::server {

std::optional<std::string> PortraitContentType(const std::string& bytes) {
    static constexpr std::string_view kPng("\x89PNG\r\n\x1a\n", 8);
    static constexpr std::string_view kJpeg("\xff\xd8\xff", 3);
    std::string_view view(bytes);
    // A PNG is at least its signature and one IHDR chunk; a JPEG at least its start and one marker.
    if (view.size() > 33 && view.substr(0, kPng.size()) == kPng) return "image/png";
    if (view.size() > 4 && view.substr(0, kJpeg.size()) == kJpeg) return "image/jpeg";
    return std::nullopt;
}

}  // namespace fm::server
