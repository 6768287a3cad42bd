#include "engine/physics/convex_overlap.h"

#include <algorithm>
#include <cmath>

#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <BulletCollision/CollisionShapes/btCylinderShape.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>

namespace engine::detail {

namespace {

// Shapes whose gap is within this of their margins touch within the float noise of poses some
// hundred units from the origin; their answer is left to GJK, as it always was, so that
// resting contacts keep deciding as they did.
constexpr btScalar kTouchBand = btScalar(1e-4);
// Cylinders whose axes lean apart by less than this (squared sine) count as parallel; the
// lean shifts their distance by at most 1e-6 of their height.
constexpr btScalar kParallelAxes2 = btScalar(1e-12);

bool IsPoint(const CoreBox& b) {
    return b.half.x() == 0 && b.half.y() == 0 && b.half.z() == 0;
}

bool IsSegment(const CoreBox& b) {
    return (b.half.x() == 0) + (b.half.y() == 0) + (b.half.z() == 0) == 2;
}

// The end points of a segment-shaped box.
void SegmentEnds(const CoreBox& b, btVector3& p, btVector3& q) {
    const btVector3 d = b.pose.getBasis() * b.half;
    p = b.pose.getOrigin() - d;
    q = b.pose.getOrigin() + d;
}

btScalar Square(btScalar x) {
    return x * x;
}

OverlapVerdict Within(btScalar distance2, btScalar reach) {
    if (distance2 > Square(reach + kTouchBand)) {
        return OverlapVerdict::Apart;
    }
    if (reach > kTouchBand && distance2 < Square(reach - kTouchBand)) {
        return OverlapVerdict::Overlap;
    }
    return OverlapVerdict::Unknown;
}

// Squared distance from a point (in the cylinder's frame) to an upright cylinder.
btScalar PointCylinderDistance2(const btVector3& p, btScalar radius, btScalar halfHeight) {
    const btScalar out = std::sqrt(p.x() * p.x() + p.z() * p.z()) - radius;
    const btScalar up = std::abs(p.y()) - halfHeight;
    return (out > 0 ? out * out : 0) + (up > 0 ? up * up : 0);
}

OverlapVerdict BoxesOverlap(const CoreBox& a, const CoreBox& b, btScalar reach) {
    if (IsPoint(a)) {
        return Within(PointBoxDistance2(a.pose.getOrigin(), b), reach);
    }
    if (IsPoint(b)) {
        return Within(PointBoxDistance2(b.pose.getOrigin(), a), reach);
    }
    if (IsSegment(a) && IsSegment(b)) {
        btVector3 p0, p1, q0, q1;
        SegmentEnds(a, p0, p1);
        SegmentEnds(b, q0, q1);
        return Within(SegmentSegmentDistance2(p0, p1, q0, q1), reach);
    }
    const btScalar gap = BoxesSeparation(a, b, reach + kTouchBand);
    if (gap >= reach + kTouchBand) {
        return OverlapVerdict::Apart;
    }
    if (gap <= 0) {
        return OverlapVerdict::Overlap;
    }
    // Apart by less than the margins along every axis of the test: the corners and edges
    // measure the gap itself.
    return Within(BoxBoxDistance2(a, b), reach);
}

// Squared distance from the cylinder's axis to the part of the box within `halfHeight` of
// the cylinder's middle plane (the box in the cylinder's frame); negative when no part is.
btScalar SlabDistance2(const BoxFeatures& f, btScalar halfHeight) {
    btVector3 points[32];
    int n = 0;
    for (int i = 0; i < f.cornerCount; ++i) {
        const btVector3& c = f.corners[i];
        if (std::abs(c.y()) <= halfHeight) {
            points[n++] = btVector3(c.x(), c.z(), 0);
        }
    }
    for (int i = 0; i < f.edgeCount; ++i) {
        const btVector3& p = f.edges[i][0];
        const btVector3& q = f.edges[i][1];
        for (const btScalar plane : {halfHeight, -halfHeight}) {
            if ((p.y() - plane) * (q.y() - plane) < 0) {
                const btVector3 x = p + (q - p) * ((plane - p.y()) / (q.y() - p.y()));
                points[n++] = btVector3(x.x(), x.z(), 0);
            }
        }
    }
    return OriginHullDistance2D(points, n);
}

// An upright cylinder's core (radius r, half height h) against a box-shaped core, with the
// box in the cylinder's frame. Planes between them and points of both within reach decide
// most pairs. Grown by the margins, the cylinder lies between plain cylinders: (r + reach, h)
// and (r, h + reach) inside it, (r + reach, h + reach) around it; the box stands inside the
// upright prism over its shadow, whose gap to the cylinder is exact for a box standing
// upright. Left undecided: a tilted box at a rim edge, which the margins round, and boxes
// touching within the float noise.
OverlapVerdict CylinderBoxOverlap(const ConvexCore& cyl, const CoreBox& other, btScalar reach) {
    const btScalar r = cyl.box.half.x();
    const btScalar h = cyl.box.half.y();
    const btScalar far = reach + kTouchBand;
    const btScalar near = std::max(btScalar(0), reach - kTouchBand);
    const CoreBox box{cyl.box.pose.inverseTimes(other.pose), other.half};
    const btVector3& c = box.pose.getOrigin();
    if (IsPoint(box)) {
        return Within(PointCylinderDistance2(c, r, h), reach);
    }
    const btMatrix3x3& axes = box.pose.getBasis();
    const btVector3& e = box.half;
    // Planes that keep them apart: across the cylinder's axis, along the line from its axis to
    // the box's centre, and the box's faces.
    const btScalar boxUp =
        e.x() * std::abs(axes[1][0]) + e.y() * std::abs(axes[1][1]) + e.z() * std::abs(axes[1][2]);
    if (std::abs(c.y()) - boxUp - h >= far) {
        return OverlapVerdict::Apart;
    }
    const btScalar off = std::sqrt(c.x() * c.x() + c.z() * c.z());
    if (off > 0) {
        const btVector3 n(c.x() / off, 0, c.z() / off);
        btScalar boxOut = 0;
        for (int i = 0; i < 3; ++i) {
            boxOut += e[i] * std::abs(axes.getColumn(i).dot(n));
        }
        if (off - boxOut - r >= far) {
            return OverlapVerdict::Apart;
        }
    }
    for (int i = 0; i < 3; ++i) {
        const btVector3 n = axes.getColumn(i);
        // The sine from the sideways parts: 1 - cos^2 cancels to nothing for a slight lean.
        const btScalar cylOut = h * std::abs(n.y()) + r * std::sqrt(n.x() * n.x() + n.z() * n.z());
        if (std::abs(c.dot(n)) - e[i] - cylOut >= far) {
            return OverlapVerdict::Apart;
        }
    }
    // Points of the box within reach of the core: nearest the axis, then nearest the rim.
    const btVector3 axisPoint(0, std::clamp(c.y(), -h, h), 0);
    if (PointCylinderDistance2(ClosestPointInBox(axisPoint, box), r, h) < Square(near)) {
        return OverlapVerdict::Overlap;
    }
    const BoxFeatures f = FeaturesOf(box);
    btVector3 shadow[8];
    for (int i = 0; i < f.cornerCount; ++i) {
        shadow[i] = btVector3(f.corners[i].x(), f.corners[i].z(), 0);
    }
    btVector3 nearest;
    const btScalar shadow2 = OriginHullDistance2D(shadow, f.cornerCount, &nearest);
    const btScalar out = std::sqrt(shadow2) - r;
    const btScalar up = std::abs(c.y()) - boxUp - h;
    if ((out > 0 ? out * out : 0) + (up > 0 ? up * up : 0) >= Square(far)) {
        return OverlapVerdict::Apart;
    }
    if (shadow2 > 0) {
        const btScalar toRim = r / std::sqrt(shadow2);
        const btVector3 rim(nearest.x() * toRim, c.y() < 0 ? -h : h, nearest.y() * toRim);
        if ((ClosestPointInBox(rim, box) - rim).length2() < Square(near)) {
            return OverlapVerdict::Overlap;
        }
    }
    const btScalar outer = SlabDistance2(f, h + far);
    if (outer < 0 || outer >= Square(r + far)) {
        return OverlapVerdict::Apart;
    }
    const btScalar tall = SlabDistance2(f, h + near);
    if (tall >= 0 && tall <= Square(r)) {
        return OverlapVerdict::Overlap;
    }
    const btScalar wide = SlabDistance2(f, h);
    if (wide >= 0 && wide < Square(r + near)) {
        return OverlapVerdict::Overlap;
    }
    return OverlapVerdict::Unknown;
}

OverlapVerdict CylindersOverlap(const ConvexCore& a, const ConvexCore& b, btScalar reach) {
    const btTransform rel = a.box.pose.inverseTimes(b.box.pose);
    const btVector3 axis = rel.getBasis().getColumn(1);
    if (axis.x() * axis.x() + axis.z() * axis.z() > kParallelAxes2) {
        return OverlapVerdict::Unknown;
    }
    // Parallel cylinders differ by one cylinder of the summed radii and heights.
    return Within(PointCylinderDistance2(rel.getOrigin(), a.box.half.x() + b.box.half.x(),
                                         a.box.half.y() + b.box.half.y()),
                  reach);
}

}  // namespace

std::optional<ConvexCore> CoreOf(const btConvexShape& shape, const btTransform& pose) {
    ConvexCore core;
    core.box.pose = pose;
    core.box.half.setZero();
    core.margin = shape.getMargin();
    switch (shape.getShapeType()) {
        case SPHERE_SHAPE_PROXYTYPE:
            return core;
        case BOX_SHAPE_PROXYTYPE:
            core.box.half = static_cast<const btBoxShape&>(shape).getHalfExtentsWithoutMargin();
            return core;
        case CAPSULE_SHAPE_PROXYTYPE: {
            const auto& capsule = static_cast<const btCapsuleShape&>(shape);
            core.box.half[capsule.getUpAxis()] = capsule.getHalfHeight();
            return core;
        }
        case CYLINDER_SHAPE_PROXYTYPE: {
            const auto& cylinder = static_cast<const btCylinderShape&>(shape);
            if (cylinder.getUpAxis() != 1) {
                return std::nullopt;
            }
            core.kind = ConvexCore::Kind::Cylinder;
            core.box.half = cylinder.getHalfExtentsWithoutMargin();
            return core;
        }
        default:
            return std::nullopt;
    }
}

OverlapVerdict CoresOverlap(const ConvexCore& a, const ConvexCore& b) {
    const btScalar reach = a.margin + b.margin;
    const bool aCyl = a.kind == ConvexCore::Kind::Cylinder;
    const bool bCyl = b.kind == ConvexCore::Kind::Cylinder;
    if (aCyl && bCyl) {
        return CylindersOverlap(a, b, reach);
    }
    if (aCyl) {
        return CylinderBoxOverlap(a, b.box, reach);
    }
    if (bCyl) {
        return CylinderBoxOverlap(b, a.box, reach);
    }
    return BoxesOverlap(a.box, b.box, reach);
}

bool GjkShapesOverlap(const btConvexShape& a, const btTransform& ta, const btConvexShape& b,
                      const btTransform& tb) {
    // GJK on the shapes without their margins: inside means overlapping; otherwise the margins
    // close the gap when it is smaller than them.
    btGjkEpaSolver2::sResults r;
    const btVector3 guess = tb.getOrigin() - ta.getOrigin();
    if (btGjkEpaSolver2::Distance(&a, ta, &b, tb, guess, r)) {
        return r.distance < a.getMargin() + b.getMargin();
    }
    // Failure means the cores touch.
    return true;
}

bool ConvexShapesOverlap(const btConvexShape& a, const btTransform& ta, const btConvexShape& b,
                         const btTransform& tb) {
    const std::optional<ConvexCore> ca = CoreOf(a, ta);
    const std::optional<ConvexCore> cb = CoreOf(b, tb);
    if (ca && cb) {
        const OverlapVerdict v = CoresOverlap(*ca, *cb);
        if (v != OverlapVerdict::Unknown) {
            return v == OverlapVerdict::Overlap;
        }
    }
    return GjkShapesOverlap(a, ta, b, tb);
}

}  // namespace engine::detail
