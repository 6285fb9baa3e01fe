#include "engine/browser/PageCanvas.h"

#include <emscripten.h>

#include <algorithm>
#include <cstdint>

namespace fm {
namespace {

// The canvas's pixels in the page's byte order (R, G, B, A), kept from frame to frame: each changed region
// is converted into it, and the page copies just that part (putImageData's dirty rectangle).
std::vector<uint32_t> pagePixels;

// clang-format off
EM_JS(void, JsPutRegions, (const uint32_t* pixels, int width, int height, const int* rects, int count), {
    let page = Module.floatmerePage;
    // A picture over the kept pixels, made again when the memory has grown (its old views are gone).
    if (!page || page.pixels !== pixels || page.image.data.buffer !== HEAPU8.buffer) {
        const context = page ? page.context : Module.canvas.getContext("2d", {alpha: false});
        const data = new Uint8ClampedArray(HEAPU8.buffer, pixels, width * height * 4);
        page = Module.floatmerePage = {context: context, image: new ImageData(data, width, height), pixels: pixels};
    }
    for (let i = 0; i < count; ++i) {
        const r = (rects >> 2) + i * 4;
        page.context.putImageData(page.image, 0, 0, HEAP32[r], HEAP32[r + 1], HEAP32[r + 2], HEAP32[r + 3]);
    }
});
// clang-format on

// 0xAARRGGBB (B, G, R, A in memory) to R, G, B, A in memory, opaque.
inline uint32_t ToPageOrder(uint32_t argb) {
    return 0xFF000000u | (argb & 0x0000FF00u) | ((argb >> 16) & 0xFFu) | ((argb & 0xFFu) << 16);
}

}  // namespace

void ShowOnPage(const SDL_Surface& frame, const std::vector<SDL_Rect>& regions) {
    const int width = frame.w, height = frame.h;
    if (pagePixels.size() != static_cast<size_t>(width) * height) pagePixels.assign(static_cast<size_t>(width) * height, 0xFF000000u);
    std::vector<SDL_Rect> shown;
    shown.reserve(regions.size());
    for (const SDL_Rect& region : regions) {
        const int x0 = std::max(0, region.x), y0 = std::max(0, region.y);
        const int x1 = std::min(width, region.x + region.w), y1 = std::min(height, region.y + region.h);
        if (x0 >= x1 || y0 >= y1) continue;
        for (int y = y0; y < y1; ++y) {
            const auto* from = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(frame.pixels) + y * frame.pitch);
            uint32_t* to = pagePixels.data() + static_cast<size_t>(y) * width;
            for (int x = x0; x < x1; ++x) to[x] = ToPageOrder(from[x]);
        }
        shown.push_back({x0, y0, x1 - x0, y1 - y0});
    }
    if (!shown.empty()) JsPutRegions(pagePixels.data(), width, height, &shown[0].x, static_cast<int>(shown.size()));
}

}  // namespace fm
