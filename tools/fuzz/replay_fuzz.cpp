// libFuzzer target: replay files, as --replay reads them.
#include "FuzzInputs.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fm::fuzz::ReadReplay(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
