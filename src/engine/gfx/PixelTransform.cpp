#include "engine/gfx/PixelTransform.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/Math.h"

namespace fm {
namespace {

SDL_Surface* NewSurface(int width, int height) {
    return SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
}

uint32_t* Row(SDL_Surface* s, int y) { return reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + static_cast<ptrdiff_t>(y) * s->pitch); }

// Quarter turns are exact copies; anything else is resampled.
int QuarterTurns(float angle) {
    float turns = angle / 90.0f;
    float whole = std::round(turns);
    if (std::fabs(turns - whole) > 1e-4f) return -1;
    return ((static_cast<int>(whole) % 4) + 4) % 4;
}

}  // namespace

SDL_Surface* PixelTransform::Stretch(SDL_Surface* source, int width, int height, bool smooth) {
    if (!source || width <= 0 || height <= 0) return nullptr;
    if (width == source->w && height == source->h) return SDL_DuplicateSurface(source);
    SDL_Surface* out = NewSurface(width, height);
    if (out && (smooth ? SDL_SoftStretchLinear(source, nullptr, out, nullptr) : SDL_SoftStretch(source, nullptr, out, nullptr)) != 0) {
        SDL_FreeSurface(out);
        return nullptr;
    }
    return out;
}

void PixelTransform::RotatedSize(int width, int height, float angle, int& outWidth, int& outHeight) {
    int quarter = QuarterTurns(angle);
    if (quarter >= 0) {
        outWidth = quarter % 2 ? height : width;
        outHeight = quarter % 2 ? width : height;
        return;
    }
    float rad = angle * kPi / 180.0f;
    float c = std::fabs(std::cos(rad)), s = std::fabs(std::sin(rad));
    auto fit = [](float extent, int original) {
        int size = static_cast<int>(std::ceil(extent - 1e-3f));
        // Same parity as the picture keeps its pixel grid on the box's, so small turns stay sharp.
        if ((size - original) % 2 != 0) ++size;
        return std::max(size, 1);
    };
    outWidth = fit(width * c + height * s, width);
    outHeight = fit(width * s + height * c, height);
}

SDL_Surface* PixelTransform::Rotate(SDL_Surface* source, float angle, bool flipX, bool flipY) {
    if (!source || source->w <= 0 || source->h <= 0) return nullptr;
    const int w = source->w, h = source->h;
    int bw = 0, bh = 0;
    RotatedSize(w, h, angle, bw, bh);
    SDL_Surface* out = NewSurface(bw, bh);
    if (!out) return nullptr;
    auto texel = [&](int x, int y) -> uint32_t {
        if (x < 0 || y < 0 || x >= w || y >= h) return 0;
        return Row(source, flipY ? h - 1 - y : y)[flipX ? w - 1 - x : x];
    };
    // Two channels at a time, with 8-bit weights; the pixels are premultiplied, so a plain weighted sum
    // is the right mix and transparent pixels do not darken the edges.
    auto mix = [](uint32_t a, uint32_t b, uint32_t f) {
        uint32_t rb = ((a & 0x00FF00FFu) * (256 - f) + (b & 0x00FF00FFu) * f) >> 8;
        uint32_t ag = ((a >> 8) & 0x00FF00FFu) * (256 - f) + ((b >> 8) & 0x00FF00FFu) * f;
        return (rb & 0x00FF00FFu) | (ag & 0xFF00FF00u);
    };
    // Each box pixel centre is turned back into the picture (screen y points down, so clockwise on
    // screen is the usual rotation matrix) and sampled between the four nearest pixels, in 16.16 fixed point.
    float rad = angle * kPi / 180.0f;
    float c = std::cos(rad), s = std::sin(rad);
    int quarter = QuarterTurns(angle);
    if (quarter >= 0) {
        c = quarter == 0 ? 1.f : quarter == 2 ? -1.f : 0.f;
        s = quarter == 1 ? 1.f : quarter == 3 ? -1.f : 0.f;
    }
    const int32_t du = static_cast<int32_t>(std::lround(c * 65536.0f)), dv = static_cast<int32_t>(std::lround(-s * 65536.0f));
    for (int y = 0; y < bh; ++y) {
        uint32_t* row = Row(out, y);
        float py = y + 0.5f - bh * 0.5f;
        float px0 = 0.5f - bw * 0.5f;
        // Offset by one pixel so that the fixed-point values stay positive near the left and top edges.
        int32_t u = static_cast<int32_t>(std::lround((px0 * c + py * s + w * 0.5f - 0.5f + 1.0f) * 65536.0f));
        int32_t v = static_cast<int32_t>(std::lround((-px0 * s + py * c + h * 0.5f - 0.5f + 1.0f) * 65536.0f));
        for (int x = 0; x < bw; ++x, u += du, v += dv) {
            if (u <= 0 || v <= 0 || u >= (w + 1) << 16 || v >= (h + 1) << 16) {
                row[x] = 0;
                continue;
            }
            const int x0 = (u >> 16) - 1, y0 = (v >> 16) - 1;
            const uint32_t fx = (u >> 8) & 0xff, fy = (v >> 8) & 0xff;
            uint32_t p00, p10, p01, p11;
            if (x0 >= 0 && y0 >= 0 && x0 + 1 < w && y0 + 1 < h && !flipX && !flipY) {
                const uint32_t* r0 = Row(source, y0) + x0;
                const uint32_t* r1 = Row(source, y0 + 1) + x0;
                p00 = r0[0], p10 = r0[1], p01 = r1[0], p11 = r1[1];
            } else {
                p00 = texel(x0, y0), p10 = texel(x0 + 1, y0), p01 = texel(x0, y0 + 1), p11 = texel(x0 + 1, y0 + 1);
            }
            row[x] = mix(mix(p00, p10, fx), mix(p01, p11, fx), fy);
        }
    }
    return out;
}

void PixelTransform::TintAndPremultiply(SDL_Surface* surface, SDL_Color tint) {
    if (!surface) return;
    const uint32_t mr = tint.r, mg = tint.g, mb = tint.b, ma = tint.a;
    for (int y = 0; y < surface->h; ++y) {
        uint32_t* row = Row(surface, y);
        for (int x = 0; x < surface->w; ++x) {
            uint32_t p = row[x];
            uint32_t a = (p >> 24) * ma / 255;
            if (a == 0) {
                row[x] = 0;
                continue;
            }
            auto channel = [a](uint32_t c, uint32_t m) { return (c * m / 255 * a + 127) / 255; };
            row[x] = (a << 24) | (channel((p >> 16) & 0xff, mr) << 16) | (channel((p >> 8) & 0xff, mg) << 8) | channel(p & 0xff, mb);
        }
    }
}

}  // namespace fm
