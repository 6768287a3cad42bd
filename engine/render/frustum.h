// Frustum: the six planes of a world-to-clip matrix, for leaving out what a view cannot see
// before it reaches the GPU. A sphere or a box counts as seen unless it lies wholly outside one
// plane.
#pragma once

#include <array>
#include <cmath>

#include "engine/math/vector.h"
#include "engine/render/mat4.h"

namespace engine {

class Frustum {
  public:
    explicit Frustum(const Mat4& clip) {
        // Each plane is the last row of the matrix plus or minus one of the others.
        for (int i = 0; i < 3; ++i) {
            for (int sign = -1; sign <= 1; sign += 2) {
                Plane& p =
                    planes_[static_cast<size_t>(i) * 2 + static_cast<size_t>((sign + 1) / 2)];
                const float s = static_cast<float>(sign);
                p.n = {clip.at(3, 0) + s * clip.at(i, 0), clip.at(3, 1) + s * clip.at(i, 1),
                       clip.at(3, 2) + s * clip.at(i, 2)};
                p.d = clip.at(3, 3) + s * clip.at(i, 3);
                const float len = p.n.Magnitude();
                if (len > 0.0f) {
                    p.n = p.n * (1.0f / len);
                    p.d /= len;
                }
            }
        }
    }

    bool Sees(Vector3 centre, float radius) const {
        for (const Plane& p : planes_) {
            if (Vector3::Dot(p.n, centre) + p.d < -radius) {
                return false;
            }
        }
        return true;
    }

    // The unit cube about the origin under a model matrix whose axes stand at right angles (and
    // so anything inside it): outside a plane when even its corner farthest inside lies beyond
    // it. Tighter than the cube's bounding sphere for a long or flat box.
    bool SeesBox(const std::array<float, 16>& m) const {
        for (const Plane& p : planes_) {
            const float reach = 0.5f * (std::fabs(p.n.x * m[0] + p.n.y * m[1] + p.n.z * m[2]) +
                                        std::fabs(p.n.x * m[4] + p.n.y * m[5] + p.n.z * m[6]) +
                                        std::fabs(p.n.x * m[8] + p.n.y * m[9] + p.n.z * m[10]));
            if (p.n.x * m[12] + p.n.y * m[13] + p.n.z * m[14] + p.d < -reach) {
                return false;
            }
        }
        return true;
    }

  private:
    struct Plane {
        Vector3 n;
        float d = 0.0f;
    };
    std::array<Plane, 6> planes_{};
};

}  // namespace engine
