#include "engine/gfx/DrawLayers.h"

#include "engine/Log.h"

namespace fm {
namespace {
constexpr const char* kNames[DrawLayers::kCount] = {"GameObj", "HandObj", "Effect", "Ui"};
}

int DrawLayers::IndexOf(const std::string& name) {
    for (int i = 0; i < kCount; ++i)
        if (name == kNames[i]) return i;
    Log::Error("drawing layer \"{}\" does not exist; drawing on \"GameObj\"", name);
    return 0;
}

bool DrawLayers::IsKnown(const std::string& name) {
    for (auto* n : kNames)
        if (name == n) return true;
    return false;
}

const char* DrawLayers::NameOf(int index) { return index >= 0 && index < kCount ? kNames[index] : kNames[0]; }

}  // namespace fm
