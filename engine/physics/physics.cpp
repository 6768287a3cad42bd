/*
 * Forwards the static calls of game code to the current runtime: queries and gravity go to its
 * physics world, layer pairs to its layer table. The single-hit casts are built on the
 * list-returning ones and take the first entry, so they depend on those lists being sorted nearest
 * first. No state is kept here, and each call looks up the runtime afresh.
 */
#include "engine/physics/physics.h"

#include "engine/object/game_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/layers.h"
#include "engine/physics/physics_world.h"
#include "engine/runtime.h"

namespace engine {

// Null both when the hit holds no collider and when its collider has no body attached.
Rigidbody* RaycastHit::rigidbody() const {
    return collider ? collider->attachedRigidbody() : nullptr;
}

Transform* RaycastHit::transform() const {
    return collider ? &collider->transform() : nullptr;
}

std::vector<RaycastHit> Physics::RaycastAll(Vector3 origin, Vector3 direction, float maxDistance,
                                            int layerMask, QueryTriggerInteraction triggers) {
    return Runtime::Get().physics().RaycastAll(origin, direction, maxDistance, layerMask, triggers);
}

// Gathers the full list of hits just to see whether it is empty, so it costs as much as
// RaycastAll.
bool Physics::Raycast(Vector3 origin, Vector3 direction, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
    return !RaycastAll(origin, direction, maxDistance, layerMask, triggers).empty();
}

bool Physics::Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance,
                      int layerMask, QueryTriggerInteraction triggers) {
    auto hits = RaycastAll(origin, direction, maxDistance, layerMask, triggers);
    // On a miss `hit` keeps whatever the caller had in it, so it is only meaningful after a true
    // result.
    if (hits.empty()) {
        return false;
    }
    hit = hits.front();
    return true;
}

std::vector<RaycastHit> Physics::SphereCastAll(Vector3 origin, float radius, Vector3 direction,
                                               float maxDistance, int layerMask,
                                               QueryTriggerInteraction triggers) {
    return Runtime::Get().physics().SphereCastAll(origin, radius, direction, maxDistance, layerMask,
                                                  triggers);
}

bool Physics::SphereCast(Vector3 origin, float radius, Vector3 direction, RaycastHit& hit,
                         float maxDistance, int layerMask, QueryTriggerInteraction triggers) {
    auto hits = SphereCastAll(origin, radius, direction, maxDistance, layerMask, triggers);
    if (hits.empty()) {
        return false;
    }
    // A collider the sphere already overlaps at its origin sorts first, so it is the one returned,
    // with distance 0.
    hit = hits.front();
    return true;
}

std::vector<Collider*> Physics::OverlapSphere(Vector3 center, float radius, int layerMask,
                                              QueryTriggerInteraction triggers) {
    return Runtime::Get().physics().OverlapSphere(center, radius, layerMask, triggers);
}

std::vector<Collider*> Physics::OverlapBox(Vector3 center, Vector3 halfExtents,
                                           Quaternion orientation, int layerMask,
                                           QueryTriggerInteraction triggers) {
    return Runtime::Get().physics().OverlapBox(center, halfExtents, orientation, layerMask,
                                               triggers);
}

Vector3 Physics::gravity() {
    return Runtime::Get().physics().gravity();
}

void Physics::SetGravity(Vector3 g) {
    Runtime::Get().physics().SetGravity(g);
}

// The table stores touching, the opposite of ignoring, hence the negation. Out-of-range layers
// change nothing.
void Physics::IgnoreLayerCollision(int a, int b, bool ignore) {
    Runtime::Get().layers().SetCollision(a, b, !ignore);
}

// An out-of-range layer touches nothing, so it reads as ignored here even though it was never set.
bool Physics::GetIgnoreLayerCollision(int a, int b) {
    return !Runtime::Get().layers().GetCollision(a, b);
}

}  // namespace engine
