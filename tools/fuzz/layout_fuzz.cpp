// libFuzzer target: menu layouts, built under the canvas and drawn.
#include "FuzzInputs.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static fm::App* app = fm::fuzz::MakeApp().release();  // lives for the whole run, past static destructors
    static fm::GameObject* canvas = fm::fuzz::MakeCanvas(*app);
    fm::fuzz::ReadLayout(*app, canvas, std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
