// libFuzzer target: control protocol lines against a running endless game.
#include "FuzzInputs.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static fm::fuzz::ControlGame* game = new fm::fuzz::ControlGame();  // lives for the whole run
    fm::fuzz::ControlLines(*game->server, std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
