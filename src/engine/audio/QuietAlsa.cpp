#include "engine/audio/QuietAlsa.h"

#include <dlfcn.h>

#include "engine/Platform.h"

namespace fm {
namespace {

// The shape of ALSA's error handler; declared here so that the build needs no ALSA headers.
using AlsaErrorHandler = void (*)(const char* file, int line, const char* function, int err, const char* fmt, ...);
using SetHandler = int (*)(AlsaErrorHandler);

void IgnoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

}  // namespace

void QuietAlsaErrors() {
    if constexpr (platform::kBrowser) return;  // a page has no ALSA, nor a way to load a library
    // SDL opens the same shared library later; the handler is library-wide, so it applies there too.
    // The handle is kept open on purpose: unloading would drop the handler.
    void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_GLOBAL);
    if (!alsa) return;
    if (auto set = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler"))) set(&IgnoreAlsaError);
}

}  // namespace fm
