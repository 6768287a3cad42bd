// The body of a pedestrian or car put back on its path: still, at its parent's origin and
// kinematic again, so the path follower carries it instead of the physics.
#pragma once

#include "engine/math/quaternion.h"
#include "engine/object/transform.h"
#include "engine/physics/rigidbody.h"

namespace sinkhole {

inline void RestMoverBody(engine::Rigidbody& rb) {
    rb.SetVelocity({});
    rb.SetAngularVelocity({});
    rb.transform().SetLocalPosition({});
    rb.transform().SetLocalRotation(engine::Quaternion::Identity());
    rb.isKinematic = true;
}

}  // namespace sinkhole
