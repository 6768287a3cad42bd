/*
 * Builds the Bullet shape for a collider's dimensions and computes their volume; neither function
 * applies a scale or looks at the centre. MakeShape raises thin dimensions to kMinExtent, while
 * Volume uses them as given, so a flat box gets a usable shape but a volume of zero.
 */
#include "engine/physics/collision_shapes.h"

#include <btBulletCollisionCommon.h>

namespace engine::detail {

std::unique_ptr<btCollisionShape> MakeShape(const ColliderShape& s) {
    switch (s.kind) {
        case ColliderShape::Kind::Box: {
            const btVector3 he(std::max(s.size.x * 0.5f, kMinExtent),
                               std::max(s.size.y * 0.5f, kMinExtent),
                               std::max(s.size.z * 0.5f, kMinExtent));
            auto box = std::make_unique<btBoxShape>(he);
            // The margin is a quarter of the thinnest half size, capped: 0.1 gives 0.025, while
            // 0.5 gives the full 0.04.
            FitMargin(*box, he[he.minAxis()]);
            return box;
        }
        case ColliderShape::Kind::Sphere:
            return std::make_unique<btSphereShape>(std::max(s.radius, kMinExtent));
        case ColliderShape::Kind::Capsule: {
            const float r = std::max(s.radius, kMinExtent);
            // Bullet wants the length between the cap centres: height 2 with radius 0.5 leaves 1,
            // and anything shorter than the diameter leaves 0, a plain sphere.
            const float straight = std::max(0.0f, s.height - 2.0f * r);
            if (s.axis == 0) {
                return std::make_unique<btCapsuleShapeX>(r, straight);
            }
            if (s.axis == 2) {
                return std::make_unique<btCapsuleShapeZ>(r, straight);
            }
            return std::make_unique<btCapsuleShape>(r, straight);
        }
        case ColliderShape::Kind::Cylinder: {
            const float r = std::max(s.radius, kMinExtent);
            const float h = std::max(s.height * 0.5f, kMinExtent);
            auto cyl = std::make_unique<btCylinderShape>(btVector3(r, h, r));
            FitMargin(*cyl, std::min(r, h));
            return cyl;
        }
    }
    // Reached only for a kind outside the enum; callers still get a non-null shape.
    return std::make_unique<btSphereShape>(kMinExtent);
}

float Volume(const ColliderShape& s) {
    constexpr float kPi = 3.14159265f;
    switch (s.kind) {
        case ColliderShape::Kind::Box:
            return s.size.x * s.size.y * s.size.z;
        case ColliderShape::Kind::Sphere:
            return 4.0f / 3.0f * kPi * s.radius * s.radius * s.radius;
        case ColliderShape::Kind::Capsule: {
            const float straight = std::max(0.0f, s.height - 2.0f * s.radius);
            // The two caps together make one sphere, factored into the cylinder's formula.
            return kPi * s.radius * s.radius * (straight + 4.0f / 3.0f * s.radius);
        }
        case ColliderShape::Kind::Cylinder:
            return kPi * s.radius * s.radius * s.height;
    }
    return 0.0f;
}

}  // namespace engine::detail
