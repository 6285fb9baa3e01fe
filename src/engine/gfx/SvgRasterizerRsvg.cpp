// The desktop's SVG pictures: drawn as vectors by librsvg through cairo at the asked scale (both opened
// at the first picture, engine/gfx/SvgLibrary).
#include <algorithm>
#include <cmath>

#include "engine/gfx/SvgLibrary.h"
#include "engine/gfx/SvgRasterizer.h"

namespace fm {

void SvgRasterizer::OpenSvgLibrary() {
    std::string problem;  // told again, by the first picture's Load, should it fail
    SvgLibrary::Open(problem);
}

// Takes the natural size from the document, lets librsvg draw into a cairo surface of the scaled
// size, then copies that into an SDL surface. Each early return releases what exists by then and
// leaves `surface` null.
SvgRasterizer::Result SvgRasterizer::LoadSvg(const std::filesystem::path& file, float scale) {
    Result result;
    const SvgLibrary* svg = SvgLibrary::Open(result.error);
    if (!svg) return result;
    GError* error = nullptr;
    RsvgHandle* handle = svg->handle_new_from_file(file.c_str(), &error);
    if (!handle) {
        result.error = error ? error->message : "cannot read the SVG";
        if (error) svg->error_free(error);
        return result;
    }
    double w = 0, h = 0;
    if (!svg->handle_get_intrinsic_size_in_pixels(handle, &w, &h) || w <= 0 || h <= 0) {
        // No width/height in user units: fall back to the view box.
        gboolean hasViewBox = FALSE;
        RsvgRectangle viewBox{};
        svg->handle_get_intrinsic_dimensions(handle, nullptr, nullptr, nullptr, nullptr, &hasViewBox, &viewBox);
        w = hasViewBox ? viewBox.width : 0;
        h = hasViewBox ? viewBox.height : 0;
    }
    if (w <= 0 || h <= 0) {
        svg->object_unref(handle);
        result.error = "the SVG has no size";
        return result;
    }
    result.naturalWidth = static_cast<float>(w);
    result.naturalHeight = static_cast<float>(h);
    // Rounded up so that a fraction of a pixel is not cut off: 10 units at scale 1.25 are 12.5 and
    // become 13 pixels. The floor of 1 keeps a tiny picture from getting an empty surface.
    int pw = std::max(1, static_cast<int>(std::ceil(w * scale)));
    int ph = std::max(1, static_cast<int>(std::ceil(h * scale)));
    cairo_surface_t* cs = svg->image_surface_create(CAIRO_FORMAT_ARGB32, pw, ph);
    cairo_t* cr = svg->create(cs);
    // The viewport is the rounded pixel size rather than `w * scale`, so the document is fitted to
    // the whole surface.
    RsvgRectangle viewport{0, 0, static_cast<double>(pw), static_cast<double>(ph)};
    bool ok = svg->handle_render_document(handle, cr, &viewport, &error);
    svg->destroy(cr);
    svg->object_unref(handle);
    if (!ok) {
        result.error = error ? error->message : "cannot draw the SVG";
        if (error) svg->error_free(error);
        svg->surface_destroy(cs);
        return result;
    }
    // Cairo may still hold back drawing; it must be flushed before the pixels are read directly.
    svg->surface_flush(cs);
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, pw, ph, 32, SDL_PIXELFORMAT_ARGB8888);
    const unsigned char* src = svg->image_surface_get_data(cs);
    int srcStride = svg->image_surface_get_stride(cs);
    // Cairo keeps premultiplied alpha; SDL blends straight alpha, so undo the premultiplication.
    for (int y = 0; y < ph; ++y) {
        // The two libraries may pad their rows differently, so each side steps by its own row
        // length.
        const uint32_t* in = reinterpret_cast<const uint32_t*>(src + y * srcStride);
        uint32_t* out = reinterpret_cast<uint32_t*>(static_cast<unsigned char*>(surface->pixels) + static_cast<ptrdiff_t>(y) * surface->pitch);
        for (int x = 0; x < pw; ++x) {
            uint32_t p = in[x];
            uint32_t a = p >> 24;
            if (a == 0) {
                out[x] = 0;
            } else if (a == 255) {
                out[x] = p;
            } else {
                // Adding `a / 2` rounds to nearest: alpha 128 with a stored 64 gives (16320 + 64)
                // / 128 = 128. The cap at 255 keeps a channel from spilling into its neighbour's
                // bits.
                uint32_t r = std::min(255u, (((p >> 16) & 0xff) * 255 + a / 2) / a);
                uint32_t g = std::min(255u, (((p >> 8) & 0xff) * 255 + a / 2) / a);
                uint32_t b = std::min(255u, ((p & 0xff) * 255 + a / 2) / a);
                out[x] = (a << 24) | (r << 16) | (g << 8) | b;
            }
        }
    }
    // `src` points into this surface, so it can go only after the last row is copied.
    svg->surface_destroy(cs);
    result.surface = surface;
    return result;
}

}  // namespace fm
