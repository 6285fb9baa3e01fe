/*
 * Keeps one table for the whole process: the layer names and, for each layer, a 16-bit set of the
 * layers it meets. Configure replaces the table as a whole and the other methods look things up in
 * it. A number outside the table gives zero bits, which meet nothing.
 */
#include "engine/physics/CollisionMatrix.h"

#include <array>

#include "engine/Log.h"

namespace fm {
namespace {

struct Table {
    std::vector<std::string> names;
    std::array<uint16_t, CollisionMatrix::kMaxLayers> masks{};
    int defaultLayer = 0;
};

Table& Current() {
    static Table table;
    return table;
}

}  // namespace

void CollisionMatrix::Configure(std::vector<std::string> names,
                                const std::vector<std::pair<std::string, std::string>>& meetingPairs,
                                std::string_view defaultLayer) {
    if (names.size() > kMaxLayers) {
        Log::Error("{} collision layers given; only the first {} are used", names.size(), kMaxLayers);
        names.resize(kMaxLayers);
    }
    Table table;
    table.names = std::move(names);
    // Stored before the pairs are read, because LayerByName searches the current table.
    Current() = table;
    for (const auto& [a, b] : meetingPairs) {
        auto la = LayerByName(a), lb = LayerByName(b);
        if (!la || !lb) {
            Log::Error("collision pair \"{}\" / \"{}\" names a layer that does not exist; skipped", a, b);
            continue;
        }
        // Both directions are set, since Box2D's default filter wants each side's mask to hold the
        // other's category. When layers 1 and 3 meet, masks[1] gains 8 (1 << 3) and masks[3] gains
        // 2 (1 << 1).
        Current().masks[*la] |= static_cast<uint16_t>(1u << *lb);
        Current().masks[*lb] |= static_cast<uint16_t>(1u << *la);
    }
    Current().defaultLayer = LayerByName(defaultLayer).value_or(0);
}

const std::vector<std::string>& CollisionMatrix::LayerNames() { return Current().names; }

int CollisionMatrix::LayerCount() { return static_cast<int>(Current().names.size()); }

int CollisionMatrix::DefaultLayer() { return Current().defaultLayer; }

std::optional<int> CollisionMatrix::LayerByName(std::string_view name) {
    const auto& names = Current().names;
    // If a name is listed twice, the lowest index wins.
    for (size_t i = 0; i < names.size(); ++i)
        if (names[i] == name) return static_cast<int>(i);
    return std::nullopt;
}

std::string_view CollisionMatrix::LayerName(int layer) { return IsValidLayer(layer) ? std::string_view(Current().names[layer]) : "?"; }

uint16_t CollisionMatrix::CategoryBits(int layer) { return IsValidLayer(layer) ? static_cast<uint16_t>(1u << layer) : 0; }

uint16_t CollisionMatrix::MaskBits(int layer) { return IsValidLayer(layer) ? Current().masks[layer] : 0; }

bool CollisionMatrix::LayersMeet(int a, int b) { return (MaskBits(a) & CategoryBits(b)) != 0; }

}  // namespace fm
