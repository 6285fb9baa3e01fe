#include "engine/physics/CollisionMatrix.h"

#include <utility>

namespace fm {
namespace {

enum Layer : int { Wall, OutWall, Ball, Land, RewardDuck, HandTriggerRange, EnemyBoss };

// Every pair of layers that meet; a pair not listed never touches. Why each pair is here:
// - Wall/Ball: a ready body bounces off the walls on its inner collider.
// - Ball/Ball: ready bodies meet each other on their inner colliders.
// - OutWall/OutWall: bodies still entering from outside do not pile into each other; they never meet
//   the walls, so an entering body crosses the wall line on its outer collider.
// - Land/Ball, Land/OutWall: range circles (a bomb's blast, an equipment's reach) sit on Land and see
//   bodies whether they are still entering or ready; the circle's owner decides which count.
// - Land/EnemyBoss: range circles find the boss parts near them.
// HandTriggerRange (pick circles) and RewardDuck meet nothing: they are found only by point queries.
constexpr std::pair<Layer, Layer> kMeetingPairs[] = {
    {Wall, Ball},
    {Ball, Ball},
    {OutWall, OutWall},
    {Land, Ball},
    {Land, OutWall},
    {Land, EnemyBoss},
};

constexpr std::array<uint16_t, CollisionMatrix::kLayerCount> BuildMasks() {
    std::array<uint16_t, CollisionMatrix::kLayerCount> masks{};
    for (auto [a, b] : kMeetingPairs) {
        masks[a] |= static_cast<uint16_t>(1u << b);
        masks[b] |= static_cast<uint16_t>(1u << a);
    }
    return masks;
}

constexpr auto kMasks = BuildMasks();

}  // namespace

std::optional<int> CollisionMatrix::LayerByName(std::string_view name) {
    for (int i = 0; i < kLayerCount; ++i)
        if (kLayerNames[i] == name) return i;
    return std::nullopt;
}

std::string_view CollisionMatrix::LayerName(int layer) { return IsValidLayer(layer) ? kLayerNames[layer] : "?"; }

uint16_t CollisionMatrix::CategoryBits(int layer) { return IsValidLayer(layer) ? static_cast<uint16_t>(1u << layer) : 0; }

uint16_t CollisionMatrix::MaskBits(int layer) { return IsValidLayer(layer) ? kMasks[layer] : 0; }

bool CollisionMatrix::LayersMeet(int a, int b) { return (MaskBits(a) & CategoryBits(b)) != 0; }

}  // namespace fm
