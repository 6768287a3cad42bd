// Bounds: an axis-aligned box in world units (centre and half size), as colliders report their
// world extent. Pure value type; knows nothing of physics objects.
#pragma once

#include <algorithm>

#include "engine/math/vector.h"

namespace engine {

class Bounds {
  public:
    constexpr Bounds() = default;
    constexpr Bounds(Vector3 center, Vector3 size) : center_(center), extents_(size * 0.5f) {}

    constexpr Vector3 center() const { return center_; }
    constexpr Vector3 extents() const { return extents_; }
    constexpr Vector3 size() const { return extents_ * 2.0f; }
    constexpr Vector3 min() const { return center_ - extents_; }
    constexpr Vector3 max() const { return center_ + extents_; }
    void SetCenter(Vector3 c) { center_ = c; }
    void SetExtents(Vector3 e) { extents_ = e; }
    void SetMinMax(Vector3 lo, Vector3 hi) {
        center_ = (lo + hi) * 0.5f;
        extents_ = (hi - lo) * 0.5f;
    }

    // Points on the faces count as inside.
    constexpr bool Contains(Vector3 p) const {
        const Vector3 lo = min();
        const Vector3 hi = max();
        return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z &&
               p.z <= hi.z;
    }
    // Boxes that share only a face intersect.
    constexpr bool Intersects(const Bounds& o) const {
        const Vector3 a0 = min(), a1 = max(), b0 = o.min(), b1 = o.max();
        return a0.x <= b1.x && a1.x >= b0.x && a0.y <= b1.y && a1.y >= b0.y && a0.z <= b1.z &&
               a1.z >= b0.z;
    }
    void Encapsulate(Vector3 p) {
        const Vector3 lo = min(), hi = max();
        SetMinMax({std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)},
                  {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)});
    }
    void Encapsulate(const Bounds& b) {
        Encapsulate(b.min());
        Encapsulate(b.max());
    }

    constexpr bool operator==(const Bounds&) const = default;

  private:
    Vector3 center_{};
    Vector3 extents_{};
};

}  // namespace engine
