#include "app/LibraryPreload.h"

#ifndef __EMSCRIPTEN__
#include <string>

#include "engine/audio/MixerLibrary.h"
#include "engine/gfx/SvgRasterizer.h"
#endif

namespace fm {

void LibraryPreload::Start() {
#ifndef __EMSCRIPTEN__  // the page links its sound library and draws no SVG: nothing to open ahead
    if (worker_.joinable()) return;
    // What fails here fails again, with its reason, where the library is first used.
    worker_ = std::thread([] {
        std::string problem;
        MixerLibrary::Open(problem);
        SvgRasterizer::OpenSvgLibrary();
    });
#endif
}

LibraryPreload::~LibraryPreload() {
    if (worker_.joinable()) worker_.join();
}

}  // namespace fm
