/*
 * Freezes or releases a body by switching its kinematic and gravity flags together.
 */
#include "world/physics_object.h"

#include "engine/object/game_object.h"
#include "engine/physics/rigidbody.h"

namespace sinkhole {

engine::Rigidbody* PhysicsObject::rb() {
    // A failed search is remembered too, so a body added later is not found.
    if (!looked_) {
        looked_ = true;
        rb_.Reset(gameObject().GetComponentInChildren<engine::Rigidbody>(true));
    }
    return rb_.Get();
}

void PhysicsObject::SetPhysics(bool status) {
    if (engine::Rigidbody* body = rb()) {
        body->isKinematic = !status;
        body->useGravity = status;
    }
}

}  // namespace sinkhole
