// Closed-form distances between the simple solids that Bullet's convex shapes are built on:
// points, segments, boxes (flat or thin ones included) and convex polygons in a plane. The
// exact overlap tests of triggers are made of these. Internal to the physics units.
#pragma once

#include <LinearMath/btTransform.h>

namespace engine::detail {

// A box of half extents `half` (each zero or more) along the axes of `pose`; with two
// extents zero it is a segment, with all three a point.
struct CoreBox {
    btTransform pose;
    btVector3 half;
};

// The point of the box nearest to `p` (`p` itself inside).
btVector3 ClosestPointInBox(const btVector3& p, const CoreBox& box);

// Squared distance from a point to a box (zero inside).
btScalar PointBoxDistance2(const btVector3& p, const CoreBox& box);

// Squared distance between the segments p0-p1 and q0-q1 (either may be a point).
btScalar SegmentSegmentDistance2(const btVector3& p0, const btVector3& p1, const btVector3& q0,
                                 const btVector3& q1);

// Squared distance between two boxes (zero when they meet), from their closest features:
// a corner of one against the other, or an edge of each.
btScalar BoxBoxDistance2(const CoreBox& a, const CoreBox& b);

// The widest gap between the two boxes across the planes of the separating-axis test (the
// faces of each and edge-edge crossings), never more than their distance: positive when they
// are apart, zero or less when they meet. Stops as soon as a gap reaches `enough`.
btScalar BoxesSeparation(const CoreBox& a, const CoreBox& b, btScalar enough);

// Corners and edges of a box, only the distinct ones when it is flat, thin or a point.
struct BoxFeatures {
    btVector3 corners[8];
    int cornerCount = 0;
    btVector3 edges[12][2];
    int edgeCount = 0;
};
BoxFeatures FeaturesOf(const CoreBox& box);

// Squared distance from the origin to the convex hull of the points (x and y of each), zero
// when the hull holds the origin, negative when there are no points; `closest` (if given)
// receives the hull's point nearest the origin. Reorders the points.
btScalar OriginHullDistance2D(btVector3* points, int count, btVector3* closest = nullptr);

}  // namespace engine::detail
