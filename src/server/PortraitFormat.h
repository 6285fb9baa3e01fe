#pragma once
// Uploaded portraits are checked as pictures before they are kept: a PNG whose chunks, checksums
// and compressed pixels are whole, or a JPEG whose segments are whole, at most 512 x 512 either way.
// The type a client declares is not believed, so what the server hands out is always one of the two.
#include <cstddef>
#include <string>

namespace fm::server {

constexpr std::size_t kMaxPortraitBytes = 128 * 1024;
constexpr int kMaxPortraitSide = 512;

struct PictureCheck {
    bool ok = false;
    std::string contentType;  // "image/png" or "image/jpeg"
    std::string extension;    // "png" or "jpg"
    std::string problem;      // why not, when not ok
};

PictureCheck CheckPortrait(const std::string& bytes);

}  // namespace fm::server
