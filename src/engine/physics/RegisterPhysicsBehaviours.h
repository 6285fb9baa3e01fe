#pragma once
// Makes the physics behaviours known to object templates under their type names: "Rigidbody2D",
// "CircleCollider2D", "BoxCollider2D". Call once at start, before templates are parsed.
namespace fm {

void RegisterPhysicsBehaviours();

}  // namespace fm
