// Projection of a camera view: the world-to-clip matrix the renderer draws with, and where a
// world point lands on the screen (for labels and markers drawn over the picture).
#pragma once

#include <optional>

#include "engine/math/vector.h"
#include "engine/render/mat4.h"
#include "engine/render/renderer.h"

namespace engine {

inline Mat4 ViewProjection(const CameraView& v, int width, int height) {
    const float aspect = height > 0 ? static_cast<float>(width) / static_cast<float>(height) : 1.0f;
    return Mat4::Perspective(v.fieldOfView, aspect, v.nearClip, v.farClip) *
           Mat4::View(v.position, v.rotation);
}

// Pixel coordinates (x right, y down from the top-left corner) of a world point, or nothing
// when it lies behind the camera.
inline std::optional<Vector2> WorldToScreen(const CameraView& v, int width, int height,
                                            Vector3 world) {
    const Mat4 vp = ViewProjection(v, width, height);
    float clip[4] = {0, 0, 0, 0};
    const float p[4] = {world.x, world.y, world.z, 1};
    for (int r = 0; r < 4; ++r) {
        for (int k = 0; k < 4; ++k) {
            clip[r] += vp.at(r, k) * p[k];
        }
    }
    if (clip[3] <= v.nearClip * 0.5f) {
        return std::nullopt;
    }
    return Vector2{(clip[0] / clip[3] * 0.5f + 0.5f) * static_cast<float>(width),
                   (0.5f - clip[1] / clip[3] * 0.5f) * static_cast<float>(height)};
}

}  // namespace engine
