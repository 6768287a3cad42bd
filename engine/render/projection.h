// Projection of a camera view: the world-to-clip matrix the renderer draws with, and where a
// world point lands on the screen (for labels and markers drawn over the picture).
#pragma once

#include <array>
#include <optional>

#include "engine/math/vector.h"
#include "engine/render/mat4.h"
#include "engine/render/renderer.h"

namespace engine {

inline Mat4 ViewProjection(const CameraView& v, int width, int height) {
    const float aspect = height > 0 ? static_cast<float>(width) / static_cast<float>(height) : 1.0f;
    const Mat4 projection = v.orthographic
                                ? Mat4::Orthographic(v.orthographicSize * aspect,
                                                     v.orthographicSize, v.nearClip, v.farClip)
                                : Mat4::Perspective(v.fieldOfView, aspect, v.nearClip, v.farClip);
    return projection * Mat4::View(v.position, v.rotation);
}

// Clip coordinates (x, y, z, w) of a world point.
inline std::array<float, 4> ToClip(const Mat4& viewProj, Vector3 world) {
    std::array<float, 4> clip{0, 0, 0, 0};
    const float p[4] = {world.x, world.y, world.z, 1};
    for (int r = 0; r < 4; ++r) {
        for (int k = 0; k < 4; ++k) {
            clip[static_cast<size_t>(r)] += viewProj.at(r, k) * p[k];
        }
    }
    return clip;
}

// Pixel coordinates (x right, y down from the top-left corner) of a world point, or nothing
// when it lies behind the camera.
inline std::optional<Vector2> WorldToScreen(const CameraView& v, int width, int height,
                                            Vector3 world) {
    const auto clip = ToClip(ViewProjection(v, width, height), world);
    if (!v.orthographic && clip[3] <= v.nearClip * 0.5f) {
        return std::nullopt;
    }
    return Vector2{(clip[0] / clip[3] * 0.5f + 0.5f) * static_cast<float>(width),
                   (0.5f - clip[1] / clip[3] * 0.5f) * static_cast<float>(height)};
}

}  // namespace engine
