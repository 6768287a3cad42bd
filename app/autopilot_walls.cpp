#include "app/autopilot_walls.h"

#include <algorithm>

#include "engine/physics/bounds.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"

namespace sinkhole::autopilot_walls {

using engine::Vector3;

namespace {
// Height over the ground at which walls are looked for: above the ground's own surface, below
// the top of the lowest wall.
constexpr float kLookHeight = 0.5f;
// Below this length a direction has no way in it.
constexpr float kNoWaySqr = 1e-8f;

Vector3 Level(Vector3 v, float y) {
    return {v.x, y, v.z};
}
}  // namespace

Vector3 WayOut(Vector3 center, float rim, int wallMask) {
    const Vector3 at = Level(center, kLookHeight);
    Vector3 out{};
    for (const engine::Collider* wall : engine::Physics::OverlapSphere(at, rim, wallMask)) {
        // The walls are boxes along the axes: the nearest point of one is its bounds' nearest.
        const engine::Bounds b = wall->bounds();
        const Vector3 nearest{std::clamp(at.x, b.min().x, b.max().x), kLookHeight,
                              std::clamp(at.z, b.min().z, b.max().z)};
        const Vector3 away = at - nearest;
        if (away.SqrMagnitude() > kNoWaySqr) {
            out = out + away.Normalized();
        }
    }
    return out.SqrMagnitude() > kNoWaySqr ? out.Normalized() : Vector3{};
}

bool WallBetween(Vector3 from, Vector3 to, int wallMask) {
    const Vector3 a = Level(from, kLookHeight);
    const Vector3 ray = Level(to, kLookHeight) - a;
    const float length = ray.Magnitude();
    return length > 0.0f && engine::Physics::Raycast(a, ray / length, length, wallMask);
}

}  // namespace sinkhole::autopilot_walls
