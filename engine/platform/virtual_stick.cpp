/*
 * Scales and limits raw offsets to stick vectors, flipping y.
 */
#include "engine/platform/virtual_stick.h"

#include <algorithm>

namespace engine {

namespace {
Vector2 ClampLength(Vector2 v, float maxLength) {
    const float m = v.Magnitude();
    return m > maxLength ? v * (maxLength / m) : v;
}
}  // namespace

Vector2 DragToStick(float dx, float dy, float radius) {
    if (radius <= 0.0f) {
        return {};
    }
    // With radius 100, a drag of (30, -40) gives (0.3, 0.4).
    return ClampLength(Vector2{dx, -dy} / radius, 1.0f);
}

Vector2 GamepadToStick(float x, float y, float deadZone) {
    const Vector2 raw = ClampLength({x, -y}, 1.0f);
    const float m = raw.Magnitude();
    // Capped below 1 so the divisor stays above zero.
    const float zone = std::clamp(deadZone, 0.0f, 0.99f);
    if (m <= zone) {
        return {};
    }
    // With zone 0.2, length 0.6 becomes 0.4 / 0.8 = 0.5.
    return raw * ((m - zone) / (1.0f - zone) / m);
}

}  // namespace engine
