/*
 * Gives the shared BehaviourRegistry the three concrete physics behaviours, each paired with the
 * name by which object templates ask for it.
 */
#include "engine/physics/RegisterPhysicsBehaviours.h"

#include "engine/BehaviourRegistry.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace fm {

void RegisterPhysicsBehaviours() {
    auto& registry = BehaviourRegistry::Instance();
    registry.Register<Rigidbody2D>("Rigidbody2D");
    registry.Register<CircleCollider2D>("CircleCollider2D");
    registry.Register<BoxCollider2D>("BoxCollider2D");
}

}  // namespace fm
