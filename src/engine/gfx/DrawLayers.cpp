/*
 * Holds one program-wide list of layer names, where a name's index is its depth, and translates
 * between the two.
 */
#include "engine/gfx/DrawLayers.h"

#include "engine/Log.h"

namespace fm {
namespace {

std::vector<std::string>& Names() {
    static std::vector<std::string> names{"Default"};
    return names;
}

}  // namespace

void DrawLayers::Configure(std::vector<std::string> backToFront) {
    // The list must never be empty, because IndexOf and NameOf both fall back to entry 0.
    if (backToFront.empty()) backToFront.push_back("Default");
    Names() = std::move(backToFront);
}

int DrawLayers::Count() { return static_cast<int>(Names().size()); }

int DrawLayers::IndexOf(const std::string& name) {
    for (int i = 0; i < Count(); ++i)
        if (name == Names()[i]) return i;
    Log::Error("drawing layer \"{}\" does not exist; drawing on \"{}\"", name, Names()[0]);
    return 0;
}

bool DrawLayers::IsKnown(const std::string& name) {
    for (const auto& n : Names())
        if (name == n) return true;
    return false;
}

// The pointer belongs to the list's own string, so it must not be kept across a call to Configure.
const char* DrawLayers::NameOf(int index) { return (index >= 0 && index < Count() ? Names()[index] : Names()[0]).c_str(); }

}  // namespace fm
