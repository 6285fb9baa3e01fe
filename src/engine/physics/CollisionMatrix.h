#pragma once
// The collision layers of the pond and which of them meet. A layer is a small number (its index in
// LayerNames); in Box2D it becomes the category bit 1 << layer, and the mask of a layer is the set of
// layers it meets. The one table of pairs lives in CollisionMatrix.cpp; docs/physics.md explains it.
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace fm {

class CollisionMatrix {
public:
    static constexpr int kLayerCount = 7;
    // Index = layer number. The order is fixed: game code passes these numbers around.
    static constexpr std::array<std::string_view, kLayerCount> kLayerNames = {
        "Wall", "OutWall", "Ball", "Land", "RewardDuck", "HandTriggerRange", "EnemyBoss"};

    // The layer registered under `name`, or nothing for an unknown name.
    static std::optional<int> LayerByName(std::string_view name);
    // "?" for a number outside the table.
    static std::string_view LayerName(int layer);
    static bool IsValidLayer(int layer) { return layer >= 0 && layer < kLayerCount; }

    static uint16_t CategoryBits(int layer);
    static uint16_t MaskBits(int layer);
    // Symmetric: true when colliders on the two layers touch (contacts or trigger overlaps).
    static bool LayersMeet(int a, int b);
};

}  // namespace fm
