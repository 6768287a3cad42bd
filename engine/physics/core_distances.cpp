#include "engine/physics/core_distances.h"

#include <algorithm>
#include <cmath>

namespace engine::detail {

namespace {

constexpr btScalar kTinyLength2 = btScalar(1e-12);
// Edge pairs closer to parallel than this (squared sine of their angle) give no axis of their
// own: float noise swamps the direction, and the faces' axes decide parallel edges. Skipping
// one costs at most the angle (3e-4) times the boxes' size of separation, far inside the
// margins the verdicts are compared with.
constexpr btScalar kParallelSine2 = btScalar(1e-7);

btScalar Clamp01(btScalar v) {
    return std::clamp(v, btScalar(0), btScalar(1));
}

btScalar Cross2D(const btVector3& o, const btVector3& a, const btVector3& b) {
    return (a.x() - o.x()) * (b.y() - o.y()) - (a.y() - o.y()) * (b.x() - o.x());
}

// The point of the segment a-b closest to the origin, in the plane of x and y.
btVector3 OriginSegmentClosest2D(const btVector3& a, const btVector3& b) {
    const btScalar dx = b.x() - a.x();
    const btScalar dy = b.y() - a.y();
    const btScalar len2 = dx * dx + dy * dy;
    btScalar s = 0;
    if (len2 > kTinyLength2) {
        s = Clamp01(-(a.x() * dx + a.y() * dy) / len2);
    }
    return btVector3(a.x() + dx * s, a.y() + dy * s, 0);
}

btScalar Length2D2(const btVector3& p) {
    return p.x() * p.x() + p.y() * p.y();
}

}  // namespace

btVector3 ClosestPointInBox(const btVector3& p, const CoreBox& box) {
    btVector3 q = box.pose.invXform(p);
    for (int i = 0; i < 3; ++i) {
        q[i] = std::clamp(q[i], -box.half[i], box.half[i]);
    }
    return box.pose(q);
}

btScalar PointBoxDistance2(const btVector3& p, const CoreBox& box) {
    const btVector3 q = box.pose.invXform(p);
    btScalar d2 = 0;
    for (int i = 0; i < 3; ++i) {
        const btScalar out = std::abs(q[i]) - box.half[i];
        if (out > 0) {
            d2 += out * out;
        }
    }
    return d2;
}

btScalar SegmentSegmentDistance2(const btVector3& p0, const btVector3& p1, const btVector3& q0,
                                 const btVector3& q1) {
    const btVector3 d1 = p1 - p0;
    const btVector3 d2 = q1 - q0;
    const btVector3 r = p0 - q0;
    const btScalar a = d1.length2();
    const btScalar e = d2.length2();
    const btScalar f = d2.dot(r);
    btScalar s = 0;
    btScalar t = 0;
    if (a <= kTinyLength2 && e <= kTinyLength2) {
        return r.length2();
    }
    if (a <= kTinyLength2) {
        t = Clamp01(f / e);
    } else {
        const btScalar c = d1.dot(r);
        if (e <= kTinyLength2) {
            s = Clamp01(-c / a);
        } else {
            const btScalar b = d1.dot(d2);
            const btScalar denom = a * e - b * b;
            // Parallel segments: any start does, the clamps below find the closest pair.
            s = denom > 0 ? Clamp01((b * f - c * e) / denom) : 0;
            t = (b * s + f) / e;
            if (t < 0) {
                t = 0;
                s = Clamp01(-c / a);
            } else if (t > 1) {
                t = 1;
                s = Clamp01((b - c) / a);
            }
        }
    }
    return ((p0 + d1 * s) - (q0 + d2 * t)).length2();
}

BoxFeatures FeaturesOf(const CoreBox& box) {
    BoxFeatures f;
    int dims[3];
    int n = 0;
    for (int i = 0; i < 3; ++i) {
        if (box.half[i] > 0) {
            dims[n++] = i;
        }
    }
    auto corner = [&](int bits) {
        btVector3 local(0, 0, 0);
        for (int k = 0; k < n; ++k) {
            local[dims[k]] = (bits >> k) & 1 ? box.half[dims[k]] : -box.half[dims[k]];
        }
        return box.pose(local);
    };
    f.cornerCount = 1 << n;
    for (int bits = 0; bits < f.cornerCount; ++bits) {
        f.corners[bits] = corner(bits);
    }
    // An edge joins two corners differing in one side only.
    for (int k = 0; k < n; ++k) {
        for (int bits = 0; bits < f.cornerCount; ++bits) {
            if (!((bits >> k) & 1)) {
                f.edges[f.edgeCount][0] = f.corners[bits];
                f.edges[f.edgeCount][1] = f.corners[bits | (1 << k)];
                ++f.edgeCount;
            }
        }
    }
    return f;
}

btScalar BoxesSeparation(const CoreBox& a, const CoreBox& b, btScalar enough) {
    // Everything in a's frame: r[i][j] is a's axis i against b's axis j.
    const btMatrix3x3 r = a.pose.getBasis().transposeTimes(b.pose.getBasis());
    const btVector3 t = a.pose.invXform(b.pose.getOrigin());
    const btVector3& ea = a.half;
    const btVector3& eb = b.half;
    btScalar abs[3][3];
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            abs[i][j] = std::abs(r[i][j]);
        }
    }
    btScalar widest = -BT_LARGE_FLOAT;
    auto apart = [&](btScalar separation) {
        widest = std::max(widest, separation);
        return widest >= enough;
    };
    for (int i = 0; i < 3; ++i) {
        const btScalar rb = eb[0] * abs[i][0] + eb[1] * abs[i][1] + eb[2] * abs[i][2];
        if (apart(std::abs(t[i]) - ea[i] - rb)) {
            return widest;
        }
    }
    for (int j = 0; j < 3; ++j) {
        const btScalar ra = ea[0] * abs[0][j] + ea[1] * abs[1][j] + ea[2] * abs[2][j];
        const btScalar dist = std::abs(t[0] * r[0][j] + t[1] * r[1][j] + t[2] * r[2][j]);
        if (apart(dist - ra - eb[j])) {
            return widest;
        }
    }
    for (int i = 0; i < 3; ++i) {
        const int i1 = (i + 1) % 3;
        const int i2 = (i + 2) % 3;
        for (int j = 0; j < 3; ++j) {
            // The crossing's length from the other two parts, not as 1 - cos^2, which
            // cancels in float for nearly parallel edges.
            const btScalar sine2 = r[i1][j] * r[i1][j] + r[i2][j] * r[i2][j];
            if (sine2 < kParallelSine2) {
                continue;
            }
            const int j1 = (j + 1) % 3;
            const int j2 = (j + 2) % 3;
            const btScalar dist = std::abs(t[i2] * r[i1][j] - t[i1] * r[i2][j]);
            const btScalar ra = ea[i1] * abs[i2][j] + ea[i2] * abs[i1][j];
            const btScalar rb = eb[j1] * abs[i][j2] + eb[j2] * abs[i][j1];
            if (apart((dist - ra - rb) / std::sqrt(sine2))) {
                return widest;
            }
        }
    }
    return widest;
}

btScalar BoxBoxDistance2(const CoreBox& a, const CoreBox& b) {
    if (BoxesSeparation(a, b, BT_LARGE_FLOAT) <= 0) {
        return 0;
    }
    // Apart, the closest points of two boxes lie on a corner of one or on an edge of each.
    const BoxFeatures fa = FeaturesOf(a);
    const BoxFeatures fb = FeaturesOf(b);
    btScalar best = BT_LARGE_FLOAT;
    for (int i = 0; i < fa.cornerCount; ++i) {
        best = std::min(best, PointBoxDistance2(fa.corners[i], b));
    }
    for (int i = 0; i < fb.cornerCount; ++i) {
        best = std::min(best, PointBoxDistance2(fb.corners[i], a));
    }
    // Most edge pairs lie on sides turned away from each other: a pair whose balls around the
    // edges are farther apart than the best distance found so far cannot come closer, and is
    // skipped. The room left for rounding is far beyond the float noise of the edges, so every
    // skipped pair would have measured more than the best: the least distance is the same.
    constexpr btScalar kRoom = btScalar(1e-2);
    btVector3 midA[12], midB[12];
    btScalar halfA[12], halfB[12];
    for (int i = 0; i < fa.edgeCount; ++i) {
        midA[i] = (fa.edges[i][0] + fa.edges[i][1]) * btScalar(0.5);
        halfA[i] = (fa.edges[i][1] - fa.edges[i][0]).length() * btScalar(0.5);
    }
    for (int j = 0; j < fb.edgeCount; ++j) {
        midB[j] = (fb.edges[j][0] + fb.edges[j][1]) * btScalar(0.5);
        halfB[j] = (fb.edges[j][1] - fb.edges[j][0]).length() * btScalar(0.5);
    }
    for (int i = 0; i < fa.edgeCount; ++i) {
        for (int j = 0; j < fb.edgeCount; ++j) {
            const btScalar reach = std::sqrt(best) + halfA[i] + halfB[j] + kRoom;
            if ((midA[i] - midB[j]).length2() > reach * reach) {
                continue;
            }
            best = std::min(best, SegmentSegmentDistance2(fa.edges[i][0], fa.edges[i][1],
                                                          fb.edges[j][0], fb.edges[j][1]));
        }
    }
    return best;
}

btScalar OriginHullDistance2D(btVector3* points, int count, btVector3* closest) {
    if (count <= 0) {
        return -1;
    }
    std::sort(points, points + count, [](const btVector3& p, const btVector3& q) {
        return p.x() < q.x() || (p.x() == q.x() && p.y() < q.y());
    });
    // Monotone chain, counter-clockwise; at most every point twice.
    btVector3 hull[2 * 32];
    count = std::min(count, 32);
    int h = 0;
    for (int i = 0; i < count; ++i) {
        while (h >= 2 && Cross2D(hull[h - 2], hull[h - 1], points[i]) <= 0) {
            --h;
        }
        hull[h++] = points[i];
    }
    for (int i = count - 2, lower = h + 1; i >= 0; --i) {
        while (h >= lower && Cross2D(hull[h - 2], hull[h - 1], points[i]) <= 0) {
            --h;
        }
        hull[h++] = points[i];
    }
    if (h > 1) {
        --h;  // the first point closes the chain
    }
    const btVector3 origin(0, 0, 0);
    bool inside = h >= 3;
    btVector3 near = hull[0];
    btScalar best = Length2D2(near);
    for (int i = 0; i < h && h > 1; ++i) {
        const btVector3& p = hull[i];
        const btVector3& q = hull[(i + 1) % h];
        if (Cross2D(p, q, origin) < 0) {
            inside = false;
        }
        const btVector3 x = OriginSegmentClosest2D(p, q);
        if (Length2D2(x) < best) {
            best = Length2D2(x);
            near = x;
        }
    }
    if (inside) {
        best = 0;
        near = origin;
    }
    if (closest) {
        *closest = near;
    }
    return best;
}

}  // namespace engine::detail
