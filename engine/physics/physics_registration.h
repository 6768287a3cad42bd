// Makes the physics components nameable in scene and prefab files ("Rigidbody",
// "BoxCollider", "SphereCollider", "CapsuleCollider", "CylinderCollider").
#pragma once

namespace engine {

class ContentRegistry;

void RegisterPhysicsComponents(ContentRegistry& registry);

}  // namespace engine
