/*
 * Loads librsvg while the program runs and hands out one shared table of its functions. Open runs
 * OpenOnce a single time, which looks up each function through Find; `opened` is set only when all
 * were found, so a caller gets a full table, or null and the reason.
 */
#include "engine/gfx/SvgLibrary.h"

#include <dlfcn.h>

#include <mutex>

namespace fm {
namespace {

SvgLibrary library;
const SvgLibrary* opened = nullptr;
std::string openProblem;

// The cast takes the slot's own type, so nothing checks that the declared signature matches the
// library's function.
template <class F>
bool Find(void* handle, F& slot, const char* name) {
    slot = reinterpret_cast<F>(dlsym(handle, name));
    if (!slot) openProblem = std::string("librsvg has no ") + name;
    return slot != nullptr;
}

void OpenOnce() {
    // cairo, GObject and GLib come with librsvg; its handle finds their functions too.
    void* handle = dlopen("librsvg-2.so.2", RTLD_LAZY | RTLD_LOCAL);
    if (!handle) {
        // dlerror may return null, which must not be added to a string.
        const char* why = dlerror();
        openProblem = std::string("librsvg could not be loaded: ") + (why ? why : "unknown reason");
        return;
    }
    SvgLibrary& l = library;
    // The chain stops at the first missing name, and that is the one openProblem reports.
    bool found = Find(handle, l.handle_new_from_file, "rsvg_handle_new_from_file") &&
                 Find(handle, l.handle_get_intrinsic_size_in_pixels, "rsvg_handle_get_intrinsic_size_in_pixels") &&
                 Find(handle, l.handle_get_intrinsic_dimensions, "rsvg_handle_get_intrinsic_dimensions") &&
                 Find(handle, l.handle_render_document, "rsvg_handle_render_document") &&
                 Find(handle, l.object_unref, "g_object_unref") && Find(handle, l.error_free, "g_error_free") &&
                 Find(handle, l.image_surface_create, "cairo_image_surface_create") &&
                 Find(handle, l.image_surface_get_data, "cairo_image_surface_get_data") &&
                 Find(handle, l.image_surface_get_stride, "cairo_image_surface_get_stride") &&
                 Find(handle, l.surface_flush, "cairo_surface_flush") && Find(handle, l.surface_destroy, "cairo_surface_destroy") &&
                 Find(handle, l.create, "cairo_create") && Find(handle, l.destroy, "cairo_destroy");
    if (found) opened = &library;  // else the library stays open: unloading what may have run is not worth the risk
}

}  // namespace

// A failure is kept too: later calls get the same message without another try. `problem` is left
// alone on success. Threads arriving during the first call wait until it is done.
const SvgLibrary* SvgLibrary::Open(std::string& problem) {
    static std::once_flag once;
    std::call_once(once, OpenOnce);
    if (!opened) problem = openProblem;
    return opened;
}

}  // namespace fm
