// libFuzzer target: configuration record files.
#include "FuzzInputs.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fm::fuzz::ReadRecord(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
