// Renders an SVG picture into a square PNG of a given size, for the desktop icon's fixed sizes.
// Usage: floatmere_render_png IN.svg SIZE OUT.png
#include <cairo.h>
#include <librsvg/rsvg.h>

#include <cstdio>
#include <cstdlib>

// Exits with 2 for bad arguments and 1 when the picture can't be read, drawn or written.
int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s IN.svg SIZE OUT.png\n", argv[0]);
        return 2;
    }
    // atoi gives 0 for text without a leading number, so "abc" fails the range check, while "64px"
    // passes as 64.
    int size = std::atoi(argv[2]);
    if (size <= 0 || size > 4096) {
        std::fprintf(stderr, "%s: size must be from 1 to 4096\n", argv[2]);
        return 2;
    }
    GError* error = nullptr;
    RsvgHandle* svg = rsvg_handle_new_from_file(argv[1], &error);
    if (!svg) {
        std::fprintf(stderr, "%s: %s\n", argv[1], error ? error->message : "cannot be read");
        return 1;
    }
    // Four bytes a pixel, so the largest size, 4096, takes 64 MiB. The surface starts out
    // transparent.
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size);
    cairo_t* cr = cairo_create(surface);
    // The picture is scaled to fit with its proportions kept, so one that isn't square leaves
    // transparent margins.
    RsvgRectangle viewport{0, 0, static_cast<double>(size), static_cast<double>(size)};
    bool drawn = rsvg_handle_render_document(svg, cr, &viewport, &error);
    cairo_destroy(cr);
    // From here failures set the status instead of returning, so the surface and the handle are
    // released either way.
    int status = 0;
    if (!drawn) {
        std::fprintf(stderr, "%s: %s\n", argv[1], error ? error->message : "cannot be drawn");
        status = 1;
    } else if (cairo_surface_write_to_png(surface, argv[3]) != CAIRO_STATUS_SUCCESS) {
        std::fprintf(stderr, "%s: cannot be written\n", argv[3]);
        status = 1;
    }
    cairo_surface_destroy(surface);
    g_object_unref(svg);
    return status;
}
