#pragma once
// librsvg with cairo, opened when the first SVG picture is drawn rather than linked: with the twenty
// text, image and XML libraries they bring, they slowed every launch and sat in the memory of every run
// that draws nothing (headless games, most tests).
#include <cairo.h>
#include <librsvg/rsvg.h>

#include <string>

namespace fm {

struct SvgLibrary {
    RsvgHandle* (*handle_new_from_file)(const char* file, GError** error);
    gboolean (*handle_get_intrinsic_size_in_pixels)(RsvgHandle* handle, gdouble* width, gdouble* height);
    void (*handle_get_intrinsic_dimensions)(RsvgHandle* handle, gboolean* hasWidth, RsvgLength* width, gboolean* hasHeight,
                                            RsvgLength* height, gboolean* hasViewBox, RsvgRectangle* viewBox);
    gboolean (*handle_render_document)(RsvgHandle* handle, cairo_t* cr, const RsvgRectangle* viewport, GError** error);
    void (*object_unref)(gpointer object);
    void (*error_free)(GError* error);
    cairo_surface_t* (*image_surface_create)(cairo_format_t format, int width, int height);
    unsigned char* (*image_surface_get_data)(cairo_surface_t* surface);
    int (*image_surface_get_stride)(cairo_surface_t* surface);
    void (*surface_flush)(cairo_surface_t* surface);
    void (*surface_destroy)(cairo_surface_t* surface);
    cairo_t* (*create)(cairo_surface_t* target);
    void (*destroy)(cairo_t* cr);

    // Opens the libraries, once (from any thread); nullptr with `problem` set when they cannot be had.
    static const SvgLibrary* Open(std::string& problem);
};

}  // namespace fm
