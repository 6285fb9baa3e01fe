// libFuzzer target: object templates, made into a drawing scene.
#include "FuzzInputs.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static fm::App* app = fm::fuzz::MakeApp().release();  // lives for the whole run, past static destructors
    fm::fuzz::ReadTemplate(*app, std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
