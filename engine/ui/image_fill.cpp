#include "engine/ui/image_fill.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr float kPi = 3.14159265358979f;

// Direction of the radial fill's start, by fill origin (bottom, right, top, left).
float OriginAngle(int origin) {
    // Angles measured clockwise from straight up, in degrees.
    switch (origin & 3) {
        case 0:
            return 180.0f;
        case 1:
            return 90.0f;
        case 2:
            return 0.0f;
        default:
            return 270.0f;
    }
}

// The point of the rectangle's boundary seen from its centre at `deg` clockwise from up.
Vector2 BoundaryAt(const UiRect& r, float deg) {
    const Vector2 c = (r.min + r.max) * 0.5f;
    const Vector2 half = (r.max - r.min) * 0.5f;
    const float rad = deg * kPi / 180.0f;
    const float dx = std::sin(rad);
    const float dy = std::cos(rad);
    const float tx = std::fabs(dx) > 1e-6f ? half.x / std::fabs(dx) : 1e30f;
    const float ty = std::fabs(dy) > 1e-6f ? half.y / std::fabs(dy) : 1e30f;
    const float t = std::min(tx, ty);
    return {c.x + dx * t, c.y + dy * t};
}

}  // namespace

std::vector<Vector2> FillShape(const Image& image, const UiRect& r) {
    const float f = std::clamp(image.fillAmount, 0.0f, 1.0f);
    if (image.type == Image::Type::Simple || f >= 1.0f) {
        return {r.min, {r.max.x, r.min.y}, r.max, {r.min.x, r.max.y}};
    }
    if (f <= 0.0f) {
        return {};
    }
    if (image.fillMethod == Image::FillMethod::Horizontal) {
        const float w = (r.max.x - r.min.x) * f;
        const float x0 = image.fillOrigin == 1 ? r.max.x - w : r.min.x;
        return {{x0, r.min.y}, {x0 + w, r.min.y}, {x0 + w, r.max.y}, {x0, r.max.y}};
    }
    if (image.fillMethod == Image::FillMethod::Vertical) {
        const float h = (r.max.y - r.min.y) * f;
        const float y0 = image.fillOrigin == 1 ? r.max.y - h : r.min.y;
        return {{r.min.x, y0}, {r.max.x, y0}, {r.max.x, y0 + h}, {r.min.x, y0 + h}};
    }
    // Radial: the boundary between two corners is one straight edge, so the fan needs only the
    // start, the corners swept over and the end.
    const Vector2 half = (r.max - r.min) * 0.5f;
    const float cornerDeg = std::atan2(half.x, half.y) * 180.0f / kPi;
    const float corners[4] = {cornerDeg, 180.0f - cornerDeg, 180.0f + cornerDeg,
                              360.0f - cornerDeg};
    const float start = OriginAngle(image.fillOrigin);
    const float sweep = 360.0f * f;
    const float dir = image.fillClockwise ? 1.0f : -1.0f;
    std::vector<Vector2> fan{(r.min + r.max) * 0.5f, BoundaryAt(r, start)};
    std::vector<float> passed;
    for (float c : corners) {
        // How far along the sweep this corner lies.
        float along = std::fmod((c - start) * dir + 720.0f, 360.0f);
        if (along > 0.0f && along < sweep) {
            passed.push_back(along);
        }
    }
    std::sort(passed.begin(), passed.end());
    for (float along : passed) {
        fan.push_back(BoundaryAt(r, start + dir * along));
    }
    fan.push_back(BoundaryAt(r, start + dir * sweep));
    return fan;
}

float PolygonArea(const std::vector<Vector2>& p) {
    float twice = 0.0f;
    for (size_t i = 0; i < p.size(); ++i) {
        const Vector2 a = p[i];
        const Vector2 b = p[(i + 1) % p.size()];
        twice += a.x * b.y - b.x * a.y;
    }
    return std::fabs(twice) * 0.5f;
}

}  // namespace engine
