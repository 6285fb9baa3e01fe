#include "engine/LibraryPreload.h"

#include <string>

#include "engine/audio/MixerLibrary.h"
#include "engine/gfx/SvgLibrary.h"

namespace fm {

void LibraryPreload::Start() {
    if (worker_.joinable()) return;
    // What fails here fails again, with its reason, where the library is first used.
    worker_ = std::thread([] {
        std::string problem;
        MixerLibrary::Open(problem);
        SvgLibrary::Open(problem);
    });
}

LibraryPreload::~LibraryPreload() {
    if (worker_.joinable()) worker_.join();
}

}  // namespace fm
