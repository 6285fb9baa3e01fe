#pragma once
// The collision layers and which of them meet, as the game gives them at start (Configure), before the
// first collider is made. A layer is a small number (its index in the list of names); in Box2D it becomes
// the category bit 1 << layer, and the mask of a layer is the set of layers it meets. Until the game
// configures it there are no layers: every collider is then on layer 0 and meets nothing.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace fm {

class CollisionMatrix {
public:
    // Box2D's category bits hold 16 layers.
    static constexpr int kMaxLayers = 16;

    // The layers by name (index = layer number), the pairs of names that meet (symmetric), and the layer a
    // collider gets when nothing names one. Names in a pair that are not layers are logged and skipped.
    static void Configure(std::vector<std::string> names, const std::vector<std::pair<std::string, std::string>>& meetingPairs,
                          std::string_view defaultLayer);

    static const std::vector<std::string>& LayerNames();
    static int LayerCount();
    static int DefaultLayer();
    // The layer registered under `name`, or nothing for an unknown name.
    static std::optional<int> LayerByName(std::string_view name);
    // "?" for a number outside the table.
    static std::string_view LayerName(int layer);
    static bool IsValidLayer(int layer) { return layer >= 0 && layer < LayerCount(); }

    static uint16_t CategoryBits(int layer);
    static uint16_t MaskBits(int layer);
    // Symmetric: true when colliders on the two layers touch (contacts or trigger overlaps).
    static bool LayersMeet(int a, int b);
};

}  // namespace fm
