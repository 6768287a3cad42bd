// Ray, sphere-sweep and overlap queries against what the physics world holds, filtered by
// layer mask and trigger choice, one result per collider, nearest first (overlaps by id).
// Internal to the physics units; Physics gives them their public meaning.
#pragma once

#include <vector>

#include "engine/math/quaternion.h"
#include "engine/math/vector.h"
#include "engine/physics/physics_state.h"
#include "engine/physics/raycast_hit.h"

namespace engine::detail {

std::vector<RaycastHit> QueryRaycastAll(PhysicsState& w, Vector3 origin, Vector3 direction,
                                        float maxDistance, int layerMask,
                                        QueryTriggerInteraction triggers);
std::vector<RaycastHit> QuerySphereCastAll(PhysicsState& w, Vector3 origin, float radius,
                                           Vector3 direction, float maxDistance, int layerMask,
                                           QueryTriggerInteraction triggers);
std::vector<Collider*> QueryOverlapSphere(PhysicsState& w, Vector3 center, float radius,
                                          int layerMask, QueryTriggerInteraction triggers);
std::vector<Collider*> QueryOverlapBox(PhysicsState& w, Vector3 center, Vector3 halfExtents,
                                       Quaternion rotation, int layerMask,
                                       QueryTriggerInteraction triggers);

}  // namespace engine::detail
