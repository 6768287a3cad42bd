// Detail levels: how finely a round primitive is drawn, from the radius it shows at on its
// target (pixels on the screen, texels in the shadow map). Far or small props get fewer
// segments, chosen so that the outline strays from the true round by under half a pixel. Pure
// maths, no OpenGL.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/render/mat4.h"

namespace engine {

// Segments around a round primitive at each level, finest first.
inline constexpr std::array<int, 3> kDetailSegments{24, 12, 8};
// The largest radius, in pixels, each coarser level is used up to: a polygon of n sides strays
// r (1 - cos(pi / n)) from its circle, kept under half a pixel.
inline constexpr std::array<float, 2> kDetailMaxRadius{14.5f, 6.5f};

inline int DetailLevel(float pixelRadius) {
    int level = 0;
    for (float limit : kDetailMaxRadius) {
        if (pixelRadius > limit) {
            break;
        }
        ++level;
    }
    return level;
}

// The size a unit primitive under a model matrix shows at through a world-to-clip matrix of a
// target `pixelsHigh` tall. The view part of the matrix is rigid, so the length of its second
// row is the projection's vertical scale; its last row gives a point's depth (1 throughout
// when orthographic).
class DetailScale {
  public:
    DetailScale(const Mat4& clip, int pixelsHigh) {
        const float sy = std::sqrt(clip.at(1, 0) * clip.at(1, 0) + clip.at(1, 1) * clip.at(1, 1) +
                                   clip.at(1, 2) * clip.at(1, 2));
        pixelsPerUnit_ = 0.5f * static_cast<float>(pixelsHigh) * sy;
        for (int c = 0; c < 4; ++c) {
            depthRow_[static_cast<size_t>(c)] = clip.at(3, c);
        }
        perspective_ = depthRow_[0] != 0.0f || depthRow_[1] != 0.0f || depthRow_[2] != 0.0f;
    }

    // Half the longest scaled axis, in pixels, as near the eye as the primitive reaches; huge
    // for what reaches the eye's plane.
    float PixelRadius(const std::array<float, 16>& m) const {
        const float a = m[0] * m[0] + m[1] * m[1] + m[2] * m[2];
        const float b = m[4] * m[4] + m[5] * m[5] + m[6] * m[6];
        const float c = m[8] * m[8] + m[9] * m[9] + m[10] * m[10];
        const float radius = 0.5f * std::sqrt(std::max(a, std::max(b, c)));
        if (!perspective_) {
            return radius * pixelsPerUnit_;
        }
        const float depth =
            depthRow_[0] * m[12] + depthRow_[1] * m[13] + depthRow_[2] * m[14] + depthRow_[3];
        return radius * pixelsPerUnit_ / std::max(depth - radius, 1e-3f);
    }

  private:
    float pixelsPerUnit_ = 0.0f;
    std::array<float, 4> depthRow_{};
    bool perspective_ = false;
};

}  // namespace engine
