// Results and options of physics queries. Plain data; the collider pointer stays valid until the
// end of the frame in which the query ran (objects are destroyed only then).
#pragma once

#include "engine/math/vector.h"

namespace engine {

class Collider;
class Rigidbody;
class Transform;

// Whether a query reports trigger colliders.
enum class QueryTriggerInteraction { Ignore, Collide };

struct RaycastHit {
    Vector3 point{};        // world point of contact
    Vector3 normal{};       // surface normal at the contact, pointing away from the collider
    float distance = 0.0f;  // along the cast; 0 for shapes that overlapped at the start
    Collider* collider = nullptr;

    Rigidbody* rigidbody() const;
    Transform* transform() const;
};

// Every layer except "Ignore Raycast" (layer 2), the default mask of casts.
inline constexpr int kDefaultRaycastLayers = ~(1 << 2);
inline constexpr int kAllLayers = ~0;

}  // namespace engine
