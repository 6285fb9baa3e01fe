#include "game/control/ConfigData.h"

namespace fm {

const char* ConfigData::Name(LayerName layer) {
    switch (layer) {
        case LayerName::Wall: return "Wall";
        case LayerName::OutWall: return "OutWall";
        case LayerName::Ball: return "Ball";
        case LayerName::Land: return "Land";
        case LayerName::RewardDuck: return "RewardDuck";
        case LayerName::HandTriggerRange: return "HandTriggerRange";
        case LayerName::EnemyBoss: return "EnemyBoss";
    }
    return "";
}

const char* ConfigData::Name(SortLayer layer) {
    switch (layer) {
        case SortLayer::GameObj: return "GameObj";
        case SortLayer::HandObj: return "HandObj";
        case SortLayer::Effect: return "Effect";
        case SortLayer::Ui: return "Ui";
    }
    return "";
}

// The physics world registers its layers in the order of LayerName, so the number is the enumerator.
int ConfigData::GetLayer(LayerName layerName) { return static_cast<int>(layerName); }

}  // namespace fm
