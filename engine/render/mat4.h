// Mat4: a column-major 4x4 float matrix as OpenGL takes it, with the few constructors the
// renderer needs. World space is left-handed (x right, y up, z forward), as everywhere else.
#pragma once

#include <array>
#include <cmath>

#include "engine/math/quaternion.h"
#include "engine/math/vector.h"

namespace engine {

struct Mat4 {
    std::array<float, 16> m{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    float& at(int row, int col) {
        return m[static_cast<size_t>(col) * 4 + static_cast<size_t>(row)];
    }
    float at(int row, int col) const {
        return m[static_cast<size_t>(col) * 4 + static_cast<size_t>(row)];
    }

    Mat4 operator*(const Mat4& o) const {
        Mat4 r;
        for (int c = 0; c < 4; ++c) {
            for (int row = 0; row < 4; ++row) {
                float s = 0.0f;
                for (int k = 0; k < 4; ++k) {
                    s += at(row, k) * o.at(k, c);
                }
                r.at(row, c) = s;
            }
        }
        return r;
    }

    // Columns: the three scaled axes and the origin.
    static Mat4 FromAxes(Vector3 x, Vector3 y, Vector3 z, Vector3 origin) {
        Mat4 r;
        r.m = {x.x, x.y, x.z, 0, y.x,      y.y,      y.z,      0,
               z.x, z.y, z.z, 0, origin.x, origin.y, origin.z, 1};
        return r;
    }

    static Mat4 TRS(Vector3 t, const Quaternion& q, Vector3 s) {
        return FromAxes(q * Vector3{s.x, 0, 0}, q * Vector3{0, s.y, 0}, q * Vector3{0, 0, s.z}, t);
    }

    // World to view space for a camera at `eye` turned by `q`; the view looks along +z.
    static Mat4 View(Vector3 eye, const Quaternion& q) {
        return FromViewAxes(q * Vector3::Right(), q * Vector3::Up(), q * Vector3::Forward(), eye);
    }

    // World to view space for a view at `eye` along the unit direction `forward`, any roll.
    static Mat4 LookAlong(Vector3 eye, Vector3 forward) {
        const Vector3 helper = std::fabs(forward.y) > 0.99f ? Vector3::Forward() : Vector3::Up();
        const Vector3 x = Vector3::Cross(helper, forward).Normalized();
        const Vector3 y = Vector3::Cross(forward, x);
        return FromViewAxes(x, y, forward, eye);
    }

    // World to view space from the view's orthonormal axes and where it stands.
    static Mat4 FromViewAxes(Vector3 x, Vector3 y, Vector3 z, Vector3 eye) {
        Mat4 r;
        r.m = {x.x,
               y.x,
               z.x,
               0,
               x.y,
               y.y,
               z.y,
               0,
               x.z,
               y.z,
               z.z,
               0,
               -Vector3::Dot(x, eye),
               -Vector3::Dot(y, eye),
               -Vector3::Dot(z, eye),
               1};
        return r;
    }

    // A box `halfWidth` across each way and from `nearClip` to `farClip` deep, to clip space.
    static Mat4 Orthographic(float halfWidth, float nearClip, float farClip) {
        Mat4 r;
        r.m = {1.0f / halfWidth,
               0,
               0,
               0,
               0,
               1.0f / halfWidth,
               0,
               0,
               0,
               0,
               2.0f / (farClip - nearClip),
               0,
               0,
               0,
               -(farClip + nearClip) / (farClip - nearClip),
               1};
        return r;
    }

    // A box `halfWidth` by `halfHeight` across and `nearClip` to `farClip` deep, to clip space.
    static Mat4 Orthographic(float halfWidth, float halfHeight, float nearClip, float farClip) {
        Mat4 r = Orthographic(halfWidth, nearClip, farClip);
        r.m[5] = 1.0f / halfHeight;
        return r;
    }

    // Perspective for a view looking along +z, to OpenGL's clip space (depth -1 at near, 1 at far).
    static Mat4 Perspective(float fovYDegrees, float aspect, float nearClip, float farClip) {
        const float f = 1.0f / std::tan(fovYDegrees * 3.14159265f / 360.0f);
        Mat4 r;
        r.m = {f / aspect,
               0,
               0,
               0,
               0,
               f,
               0,
               0,
               0,
               0,
               (farClip + nearClip) / (farClip - nearClip),
               1,
               0,
               0,
               -2.0f * farClip * nearClip / (farClip - nearClip),
               0};
        return r;
    }
};

}  // namespace engine
