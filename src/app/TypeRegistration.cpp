/*
 * Calls the registration function of each part in turn, the engine's physics and presentation
 * behaviours ahead of the game's own types, and last registers one class directly, under the name
 * "PondDemo".
 */
#include "app/TypeRegistration.h"

#include "app/PondDemo.h"
#include "data/DataTypes.h"
#include "engine/BehaviourRegistry.h"
#include "engine/widgets/RegisterPresentationBehaviours.h"
#include "engine/physics/RegisterPhysicsBehaviours.h"
#include "game/GameTypes.h"
#include "level/LevelTypes.h"
#include "meta/MetaTypes.h"
#include "screens/ScreensTypes.h"
#include "services/ServicesTypes.h"
#include "ui/UiTypes.h"

namespace fm {

void RegisterAllTypes() {
    RegisterPhysicsBehaviours();
    RegisterPresentationBehaviours();
    RegisterDataTypes();
    RegisterGameTypes();
    RegisterUiTypes();
    RegisterLevelTypes();
    RegisterMetaTypes();
    RegisterServicesTypes();
    RegisterScreensTypes();
    // The program's own: the pond demo.
    BehaviourRegistry::Instance().Register<PondDemo>("PondDemo");
}

}  // namespace fm
