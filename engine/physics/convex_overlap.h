// Whether two of Bullet's convex shapes overlap, decided from their exact geometry. Bullet
// treats each shape as a core grown by its collision margin: a sphere is a point grown by its
// radius, a capsule a segment grown by its radius, a box or cylinder a smaller box or cylinder
// grown by a margin that rounds its edges and corners (the outer size stays the collider's).
// Two shapes overlap when their cores come closer than the sum of the margins, which is what
// the GJK distance test measures too; the closed forms here answer the same, faster. Internal
// to the physics units.
#pragma once

#include <optional>

#include <BulletCollision/CollisionShapes/btConvexShape.h>

#include "engine/physics/core_distances.h"

namespace engine::detail {

// A shape's core in world space and the margin around it.
struct ConvexCore {
    enum class Kind { Box, Cylinder };
    Kind kind = Kind::Box;
    // Box: the box (a point for a sphere, a segment for a capsule). Cylinder: its centre, its
    // axis along the pose's y, and (radius, half height, radius) in `half`.
    CoreBox box;
    btScalar margin = 0;
};

// The core of a sphere, box, capsule or upright cylinder; none for other shapes.
std::optional<ConvexCore> CoreOf(const btConvexShape& shape, const btTransform& pose);

enum class OverlapVerdict { Apart, Overlap, Unknown };

// Whether the cores come closer than the sum of their margins. Unknown where no closed form
// decides (a leaning box or segment at a cylinder's rounded rim, cylinders that are not
// parallel) and where the shapes touch within float noise.
OverlapVerdict CoresOverlap(const ConvexCore& a, const ConvexCore& b);

// The GJK distance test on the cores against the margins, for the pairs without a closed form.
bool GjkShapesOverlap(const btConvexShape& a, const btTransform& ta, const btConvexShape& b,
                      const btTransform& tb);

// True when the two convex shapes (Bullet margins included) share any point.
bool ConvexShapesOverlap(const btConvexShape& a, const btTransform& ta, const btConvexShape& b,
                         const btTransform& tb);

}  // namespace engine::detail
