/*
 * Writes 32-bit pixels straight into surface memory, row by row. FillRect, Blend and Copy first
 * cut their rectangle down to what can be drawn, as the row loops check no bounds. Blend and a
 * translucent FillRect share BlendRow, which passes a row from its widest loop to its narrowest;
 * all of them round alike, so a pixel's result does not depend on the loop that took it. The
 * drawing methods check neither the format nor for a null surface: that is what Supports is for.
 */
#include "engine/gfx/SoftwareCanvas.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#endif

namespace fm {
namespace {

// dst * (255 - a) / 255, rounded, two channels at a time; the picture is premultiplied, so adding it
// finishes the blend and no channel can overflow.
inline uint32_t BlendPixel(uint32_t picture, uint32_t dst) {
    // A picture alpha of 128 keeps 127/255 of the target: a channel of 200 gives 200 * 127 + 128 =
    // 25528, adding its own high byte 99 makes 25627, and the high byte of that is 100 (99.6
    // rounded). The add and shift stand in for a division by 255.
    const uint32_t keep = 255 - (picture >> 24);
    uint32_t rb = (dst & 0x00FF00FFu) * keep + 0x00800080u;
    rb = ((rb + ((rb >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
    uint32_t ag = ((dst >> 8) & 0x00FF00FFu) * keep + 0x00800080u;
    // No shift down here: alpha and green were moved down 8 bits before the multiplication, so the
    // high bytes of the products already lie where these channels belong.
    ag = (ag + ((ag >> 8) & 0x00FF00FFu)) & 0xFF00FF00u;
    return picture + rb + ag;
}

#if defined(__x86_64__) && defined(__GNUC__)
#define FM_BLEND_AVX2 1
// Eight pixels at a time where the processor has AVX2 (a moving ball's region is mostly this loop); the
// same arithmetic as the four-pixel loop below, lane by lane, so the pixels are the same.
__attribute__((target("avx2"))) int BlendRowAvx2(const uint32_t* s, uint32_t* d, int count) {
    const __m256i zero = _mm256_setzero_si256();
    const __m256i opaque = _mm256_set1_epi32(255);
    const __m256i full = _mm256_set1_epi16(255);
    const __m256i half = _mm256_set1_epi16(128);
    int i = 0;
    for (; i + 8 <= count; i += 8) {
        __m256i p = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s + i));
        __m256i alpha = _mm256_srli_epi32(p, 24);
        // The shortcut needs all eight pixels to agree. One that differs sends the group through
        // the arithmetic, which gives clear and opaque pixels the same result as the shortcuts.
        if (_mm256_movemask_epi8(_mm256_cmpeq_epi32(alpha, zero)) == -1) continue;
        if (_mm256_movemask_epi8(_mm256_cmpeq_epi32(alpha, opaque)) == -1) {
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(d + i), p);
            continue;
        }
        __m256i q = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(d + i));
        // Puts the alpha in both 16-bit halves of its pixel; unpacking that with itself gives four
        // equal words, one for each channel.
        __m256i alpha2 = _mm256_or_si256(alpha, _mm256_slli_epi32(alpha, 16));
        __m256i keepLo = _mm256_sub_epi16(full, _mm256_unpacklo_epi32(alpha2, alpha2));
        __m256i keepHi = _mm256_sub_epi16(full, _mm256_unpackhi_epi32(alpha2, alpha2));
        // The largest sum, 255 * 255 + 128 = 65153, and the 254 added to it next still fit an
        // unsigned 16-bit word, so the low half of the product is enough.
        __m256i lo = _mm256_add_epi16(_mm256_mullo_epi16(_mm256_unpacklo_epi8(q, zero), keepLo), half);
        __m256i hi = _mm256_add_epi16(_mm256_mullo_epi16(_mm256_unpackhi_epi8(q, zero), keepHi), half);
        lo = _mm256_srli_epi16(_mm256_add_epi16(lo, _mm256_srli_epi16(lo, 8)), 8);
        hi = _mm256_srli_epi16(_mm256_add_epi16(hi, _mm256_srli_epi16(hi, 8)), 8);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(d + i), _mm256_add_epi8(p, _mm256_packus_epi16(lo, hi)));
    }
    return i;
}
#endif

// `i` carries the place from one loop to the next: with AVX2 a row of 23 pixels is split into 16,
// then 4, then 3 for the plain loop.
inline void BlendRow(const uint32_t* s, uint32_t* d, int count) {
    int i = 0;
#if defined(FM_BLEND_AVX2)
    static const bool avx2 = __builtin_cpu_supports("avx2");
    if (avx2) i = BlendRowAvx2(s, d, count);
#endif
#if defined(__SSE2__)
    // Four pixels at a time; runs that are wholly clear or wholly opaque (most of a sprite) are skipped
    // or copied without arithmetic.
    const __m128i zero = _mm_setzero_si128();
    const __m128i opaque = _mm_set1_epi32(255);
    const __m128i full = _mm_set1_epi16(255);
    const __m128i half = _mm_set1_epi16(128);
    for (; i + 4 <= count; i += 4) {
        __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
        __m128i alpha = _mm_srli_epi32(p, 24);
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(alpha, zero)) == 0xFFFF) continue;
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(alpha, opaque)) == 0xFFFF) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), p);
            continue;
        }
        __m128i q = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + i));
        __m128i alpha2 = _mm_or_si128(alpha, _mm_slli_epi32(alpha, 16));
        __m128i keepLo = _mm_sub_epi16(full, _mm_unpacklo_epi32(alpha2, alpha2));
        __m128i keepHi = _mm_sub_epi16(full, _mm_unpackhi_epi32(alpha2, alpha2));
        __m128i lo = _mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(q, zero), keepLo), half);
        __m128i hi = _mm_add_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(q, zero), keepHi), half);
        lo = _mm_srli_epi16(_mm_add_epi16(lo, _mm_srli_epi16(lo, 8)), 8);
        hi = _mm_srli_epi16(_mm_add_epi16(hi, _mm_srli_epi16(hi, 8)), 8);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), _mm_add_epi8(p, _mm_packus_epi16(lo, hi)));
    }
#endif
    for (; i < count; ++i) {
        const uint32_t p = s[i];
        const uint32_t a = p >> 24;
        if (a == 0) continue;
        d[i] = a == 255 ? p : BlendPixel(p, d[i]);
    }
}

}  // namespace

bool SoftwareCanvas::Supports(const SDL_Surface* target) {
    return target && target->pixels && (target->format->format == SDL_PIXELFORMAT_ARGB8888 || target->format->format == SDL_PIXELFORMAT_RGB888);
}

void SoftwareCanvas::Fill(SDL_Surface* target, SDL_Color c) {
    // The top byte is set whatever c.a holds, so a translucent colour still fills opaquely.
    const uint32_t value = 0xFF000000u | static_cast<uint32_t>(c.r) << 16 | static_cast<uint32_t>(c.g) << 8 | c.b;
    for (int y = 0; y < target->h; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(target->pixels) + static_cast<ptrdiff_t>(y) * target->pitch);
        std::fill_n(row, target->w, value);
    }
}

void SoftwareCanvas::FillRect(SDL_Surface* target, const SDL_Rect& rect, SDL_Color c, const SDL_Rect& clip) {
    SDL_Rect bounds{0, 0, target->w, target->h};
    SDL_Rect visible, drawn;
    if (!SDL_IntersectRect(&clip, &bounds, &visible) || !SDL_IntersectRect(&rect, &visible, &drawn) || c.a == 0) return;
    // Rounds to nearest and gives at most c.a (exactly that for 255), which keeps the blend's sum
    // within a byte.
    auto premultiplied = [&c](Uint8 v) { return static_cast<uint32_t>((v * c.a + 127) / 255); };
    const uint32_t p = static_cast<uint32_t>(c.a) << 24 | premultiplied(c.r) << 16 | premultiplied(c.g) << 8 | premultiplied(c.b);
    // One row of the colour, kept between calls, lets the picture blend do the work four pixels at a time.
    static std::vector<uint32_t> line;
    // The whole buffer holds one colour, so its first pixel answers for all. While the buffer is
    // empty the size test is already true, and front() is not reached. Calls share the buffer
    // without a lock, so two threads must not be in here together.
    if (c.a != 255 && (line.size() < static_cast<size_t>(drawn.w) || line.front() != p)) line.assign(std::max<size_t>(drawn.w, line.size()), p);
    for (int row = 0; row < drawn.h; ++row) {
        auto* d = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(target->pixels) + static_cast<ptrdiff_t>((drawn.y + row)) * target->pitch) + drawn.x;
        if (c.a == 255) std::fill_n(d, drawn.w, p);
        else BlendRow(line.data(), d, drawn.w);
    }
}

void SoftwareCanvas::Blend(SDL_Surface* target, const SDL_Surface* picture, const SDL_Rect& region, int x, int y, const SDL_Rect& clip) {
    SDL_Rect bounds{0, 0, target->w, target->h};
    SDL_Rect visible;
    if (!SDL_IntersectRect(&clip, &bounds, &visible)) return;
    SDL_Rect to{x, y, region.w, region.h};
    SDL_Rect drawn;
    if (!SDL_IntersectRect(&to, &visible, &drawn)) return;
    // Skips in the picture what clipping cut off at the left and top: with x = -10 and a visible
    // area from 0, reading starts at region.x + 10.
    const int sx = region.x + (drawn.x - x), sy = region.y + (drawn.y - y);
    // The part to be read must lie wholly inside the picture; otherwise nothing is drawn, not even
    // the overlap.
    if (sx < 0 || sy < 0 || sx + drawn.w > picture->w || sy + drawn.h > picture->h) return;
    for (int row = 0; row < drawn.h; ++row) {
        const auto* s = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(picture->pixels) + static_cast<ptrdiff_t>((sy + row)) * picture->pitch) + sx;
        auto* d = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(target->pixels) + static_cast<ptrdiff_t>((drawn.y + row)) * target->pitch) + drawn.x;
        BlendRow(s, d, drawn.w);
    }
}

void SoftwareCanvas::Copy(SDL_Surface* target, const SDL_Surface* from, const SDL_Rect& rect) {
    // The smaller size bounds the copy, so a rectangle reaching past either surface is trimmed.
    // Pixels move unconverted, alpha byte included.
    SDL_Rect bounds{0, 0, std::min(target->w, from->w), std::min(target->h, from->h)};
    SDL_Rect drawn;
    if (!SDL_IntersectRect(&rect, &bounds, &drawn)) return;
    for (int row = 0; row < drawn.h; ++row) {
        const auto* s = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(from->pixels) + static_cast<ptrdiff_t>((drawn.y + row)) * from->pitch) + drawn.x;
        auto* d = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(target->pixels) + static_cast<ptrdiff_t>((drawn.y + row)) * target->pitch) + drawn.x;
        std::copy_n(s, drawn.w, d);
    }
}

}  // namespace fm
