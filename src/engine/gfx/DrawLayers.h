#pragma once
// The drawing layers, back to front: "GameObj" < "HandObj" < "Effect" < "Ui". Within a layer, a lower
// order draws first; ties keep creation order.
#include <string>

namespace fm {

class DrawLayers {
public:
    static constexpr int kCount = 4;
    // The index of a layer name; an unknown name is logged and draws on "GameObj".
    static int IndexOf(const std::string& name);
    static bool IsKnown(const std::string& name);
    static const char* NameOf(int index);
};

}  // namespace fm
