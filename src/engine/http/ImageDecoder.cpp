/*
 * Turns PNG or JPEG bytes into an SDL surface. DecodeImage first reads the dimensions straight
 * from the header bytes and checks them against the bounds, so an oversized picture is refused
 * before SDL_image allocates its pixels. Failures come back as BadBody errors.
 */
#include "engine/http/ImageDecoder.h"

#include <SDL_image.h>
#include <fmt/format.h>

#include <cstdint>
#include <mutex>
#include <optional>

namespace fm {
namespace {

struct Size {
    int width = 0;
    int height = 0;
};

uint32_t BigEndian32(const unsigned char* p) {
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}

// PNG: the first chunk after the signature is IHDR with width and height.
std::optional<Size> PngSize(std::string_view b) {
    static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // 24 bytes cover the signature (8), the chunk's length and type (4 each), and the width and
    // height at offsets 16 and 20.
    if (b.size() < 24 || b.compare(0, 8, std::string_view(reinterpret_cast<const char*>(kSignature), 8)) != 0) return std::nullopt;
    if (b.compare(12, 4, "IHDR") != 0) return std::nullopt;
    auto* p = reinterpret_cast<const unsigned char*>(b.data());
    uint32_t w = BigEndian32(p + 16), h = BigEndian32(p + 20);
    // Saturates values that do not fit an int, so the conversion below cannot change their sign.
    if (w > 0x7fffffff || h > 0x7fffffff) return Size{0x7fffffff, 0x7fffffff};
    return Size{int(w), int(h)};
}

// JPEG: walk the marker segments to the first start-of-frame, which carries height and width.
std::optional<Size> JpegSize(std::string_view b) {
    auto* p = reinterpret_cast<const unsigned char*>(b.data());
    size_t n = b.size();
    if (n < 4 || p[0] != 0xFF || p[1] != 0xD8) return std::nullopt;
    size_t i = 2;
    while (i + 4 <= n) {
        if (p[i] != 0xFF) return std::nullopt;
        unsigned char marker = p[i + 1];
        if (marker == 0xFF) { ++i; continue; }  // fill byte
        size_t length = (size_t(p[i + 2]) << 8) | p[i + 3];
        bool startOfFrame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (startOfFrame) {
            // Height lies at i + 5 and width at i + 7, two bytes each, high byte first: 0x01 0x2C
            // is 300.
            if (i + 9 > n) return std::nullopt;
            return Size{(p[i + 7] << 8) | p[i + 8], (p[i + 5] << 8) | p[i + 6]};
        }
        if (length < 2) return std::nullopt;
        // length counts its own two bytes but not the marker's: a segment at 2 with length 16 puts
        // the next marker at 20. The check above rejects lengths too small to include themselves.
        i += 2 + length;
    }
    return std::nullopt;
}

HttpError Refuse(std::string message) { return HttpError{HttpError::Kind::BadBody, 0, std::move(message), {}}; }

}  // namespace

void InitImageDecoding() {
    static std::once_flag once;
    std::call_once(once, [] { IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG); });
}

HttpResult<Image> DecodeImage(std::string_view bytes, ImageBounds bounds) {
    std::optional<Size> size = PngSize(bytes);
    if (!size) size = JpegSize(bytes);
    if (!size) return Refuse("not a PNG or JPEG picture");
    if (size->width <= 0 || size->height <= 0 || size->width > bounds.maxWidth || size->height > bounds.maxHeight)
        return Refuse(fmt::format("picture of {} x {} is outside {} x {}", size->width, size->height, bounds.maxWidth,
                                  bounds.maxHeight));
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!rw) return Refuse(SDL_GetError());
    // The 1 makes SDL_image close rw, on failure too. The stream only refers to bytes, which must
    // stay alive until this returns.
    SDL_Surface* surface = IMG_Load_RW(rw, 1);
    if (!surface) return Refuse(fmt::format("picture cannot be decoded: {}", IMG_GetError()));
    // The surface is released through SDL_FreeSurface, the deleter handed over with it.
    return Image(surface, SDL_FreeSurface);
}

}  // namespace fm
