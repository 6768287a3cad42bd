// Affine2: a 2D affine map (rotation, scale, translation) between a widget's local space and the
// canvas, with its inverse for hit tests. Pure value type.
#pragma once

#include <cmath>

#include "engine/math/vector.h"

namespace engine {

struct Affine2 {
    // x' = a*x + c*y + tx ; y' = b*x + d*y + ty
    float a = 1.0f, b = 0.0f, c = 0.0f, d = 1.0f, tx = 0.0f, ty = 0.0f;

    static Affine2 Translate(Vector2 t) { return {1, 0, 0, 1, t.x, t.y}; }
    static Affine2 Scale(Vector2 s) { return {s.x, 0, 0, s.y, 0, 0}; }
    static Affine2 Rotate(float degrees) {
        const float r = degrees * 3.14159265358979f / 180.0f;
        const float cs = std::cos(r);
        const float sn = std::sin(r);
        return {cs, sn, -sn, cs, 0, 0};
    }

    Vector2 Apply(Vector2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Affine2 operator*(const Affine2& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
                b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    // False when the map flattens space (a zero scale): nothing can be hit there.
    bool Invert(Affine2& out) const {
        const float det = a * d - b * c;
        if (std::fabs(det) < 1e-12f) {
            return false;
        }
        const float id = 1.0f / det;
        out = {d * id, -b * id, -c * id, a * id, (c * ty - d * tx) * id, (b * tx - a * ty) * id};
        return true;
    }
};

}  // namespace engine
