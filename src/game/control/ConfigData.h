#pragma once
// The shared vocabulary of the pond: game modes, collision layers and drawing layers by name.
#include <string>

namespace fm {

class ConfigData {
public:
    enum class GameMode : int32_t { EndlessMode = 0, LevelMode = 1, LeisureMode = 2 };
    enum class LayerName : int32_t { Wall = 0, OutWall = 1, Ball = 2, Land = 3, RewardDuck = 4, HandTriggerRange = 5, EnemyBoss = 6 };
    enum class SortLayer : int32_t { GameObj = 0, HandObj = 1, Effect = 2, Ui = 3 };

    // Bounds of values read from files that feed the pond's arithmetic: a body's level (a ring of level n
    // counts 2^(n-1) in the registry's totals) and a count of bodies.
    static constexpr int kMaxLevel = 16;
    static constexpr int kMaxCount = 10000;

    // The text name each layer carries ("Wall", "HandTriggerRange", "GameObj", ...).
    static const char* Name(LayerName layer);
    static const char* Name(SortLayer layer);
    // The collision layer number registered under the layer's text name.
    static int GetLayer(LayerName layerName);
    // Gives the engine the pond's collision layers with the pairs that meet, and the drawing layers in
    // their order. Once at start, before the first collider or picture is made.
    static void InstallLayers();
};

}  // namespace fm
