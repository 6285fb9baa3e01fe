#include "game/control/ConfigData.h"

#include <utility>
#include <vector>

#include "engine/gfx/DrawLayers.h"
#include "engine/physics/CollisionMatrix.h"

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

// The collision layers are registered in the order of LayerName, so the number is the enumerator.
int ConfigData::GetLayer(LayerName layerName) { return static_cast<int>(layerName); }

void ConfigData::InstallLayers() {
    using L = LayerName;
    std::vector<std::string> names;
    for (L layer : {L::Wall, L::OutWall, L::Ball, L::Land, L::RewardDuck, L::HandTriggerRange, L::EnemyBoss})
        names.push_back(Name(layer));
    // Every pair of layers that meet; a pair not listed never touches. Why each pair is here:
    // - Wall/Ball: a ready body bounces off the walls on its inner collider.
    // - Ball/Ball: ready bodies meet each other on their inner colliders.
    // - OutWall/OutWall: bodies still entering from outside do not pile into each other; they never meet
    //   the walls, so an entering body crosses the wall line on its outer collider.
    // - Land/Ball, Land/OutWall: range circles (a bomb's blast, an equipment's reach) sit on Land and see
    //   bodies whether they are still entering or ready; the circle's owner decides which count.
    // - Land/EnemyBoss: range circles find the boss parts near them.
    // HandTriggerRange (pick circles) and RewardDuck meet nothing: they are found only by point queries.
    auto pair = [](L a, L b) { return std::pair<std::string, std::string>(Name(a), Name(b)); };
    CollisionMatrix::Configure(names,
                               {pair(L::Wall, L::Ball), pair(L::Ball, L::Ball), pair(L::OutWall, L::OutWall),
                                pair(L::Land, L::Ball), pair(L::Land, L::OutWall), pair(L::Land, L::EnemyBoss)},
                               Name(L::Ball));

    using S = SortLayer;
    std::vector<std::string> backToFront;
    for (S layer : {S::GameObj, S::HandObj, S::Effect, S::Ui}) backToFront.push_back(Name(layer));
    DrawLayers::Configure(backToFront);
}

}  // namespace fm
