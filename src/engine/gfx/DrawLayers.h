#pragma once
// The drawing layers, back to front, as the game gives them at start (Configure). Within a layer, a lower
// order draws first; ties keep creation order. Until the game configures them there is one layer.
#include <string>
#include <vector>

namespace fm {

class DrawLayers {
public:
    static void Configure(std::vector<std::string> backToFront);
    static int Count();
    // The index of a layer name; an unknown name is logged and draws on the backmost layer.
    static int IndexOf(const std::string& name);
    static bool IsKnown(const std::string& name);
    // The backmost layer's name for an index outside the list.
    static const char* NameOf(int index);
};

}  // namespace fm
