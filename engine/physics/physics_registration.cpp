/*
 * Pairs each component class with the string the registry will know it by; changing a string
 * breaks content that still uses the old one.
 */
#include "engine/physics/physics_registration.h"

#include "engine/physics/rigidbody.h"
#include "engine/physics/shape_colliders.h"
#include "engine/scene/content.h"

namespace engine {

void RegisterPhysicsComponents(ContentRegistry& registry) {
    registry.Register<Rigidbody>("Rigidbody");
    registry.Register<BoxCollider>("BoxCollider");
    registry.Register<SphereCollider>("SphereCollider");
    registry.Register<CapsuleCollider>("CapsuleCollider");
    registry.Register<CylinderCollider>("CylinderCollider");
}

}  // namespace engine
