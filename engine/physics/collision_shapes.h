// The Bullet shape for each collider shape, its volume (for a body's centre of mass) and the
// rounding margin that keeps small shapes their size. Internal to the physics units.
#pragma once

#include <algorithm>
#include <memory>

#include <BulletCollision/CollisionShapes/btCollisionShape.h>

#include "engine/physics/collider.h"

namespace engine::detail {

// No shape is thinner than this (world units); Bullet misbehaves on degenerate shapes.
constexpr float kMinExtent = 1e-3f;
constexpr float kDefaultMargin = 0.04f;

// Keeps a convex shape's rounding margin inside small shapes.
template <class S>
void FitMargin(S& shape, float smallestHalfExtent) {
    shape.setMargin(std::min(kDefaultMargin, 0.25f * smallestHalfExtent));
}

// `s` is already scaled to world units.
std::unique_ptr<btCollisionShape> MakeShape(const ColliderShape& s);

float Volume(const ColliderShape& s);

}  // namespace engine::detail
