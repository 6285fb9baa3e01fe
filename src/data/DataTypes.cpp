/*
 * Makes the data folder's three behaviour types known to the shared registry, each under the name
 * that stands for it there.
 */
#include "data/DataTypes.h"

#include "data/DontDestroy.h"
#include "data/GameDatabase.h"
#include "data/LandControl.h"
#include "engine/BehaviourRegistry.h"

namespace fm {

void RegisterDataTypes() {
    auto& behaviours = BehaviourRegistry::Instance();
    behaviours.Register<GameDatabase>("GameDatabase");
    behaviours.Register<DontDestroy>("DontDestroy");
    behaviours.Register<LandControl>("LandControl");
}

}  // namespace fm
