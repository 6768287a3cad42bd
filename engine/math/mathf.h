// Scalar helpers shared by engine and game: clamping, interpolation, angles.
#pragma once

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine::mathf {

inline constexpr float kPi = std::numbers::pi_v<float>;
inline constexpr float kDeg2Rad = kPi / 180.0f;
inline constexpr float kRad2Deg = 180.0f / kPi;

constexpr float Clamp01(float v) {
    return v < 0 ? 0 : (v > 1 ? 1 : v);
}
template <class T>
constexpr T Clamp(T v, T lo, T hi) {
    return v < lo ? lo : (v > hi ? hi : v);
}
// Unclamped linear interpolation.
constexpr float LerpUnclamped(float a, float b, float t) {
    return a + (b - a) * t;
}
// Linear interpolation with t clamped to 0..1.
constexpr float Lerp(float a, float b, float t) {
    return a + (b - a) * Clamp01(t);
}
// t wrapped into [0, length).
inline float Repeat(float t, float length) {
    return Clamp(t - std::floor(t / length) * length, 0.0f, length);
}
// The signed difference from angle a to angle b in degrees, the short way round (-180..180].
inline float DeltaAngle(float a, float b) {
    float d = Repeat(b - a, 360.0f);
    if (d > 180.0f) {
        d -= 360.0f;
    }
    return d;
}
// Interpolates angles in degrees the short way round; t clamped to 0..1.
inline float LerpAngle(float a, float b, float t) {
    return a + DeltaAngle(a, b) * Clamp01(t);
}
inline bool Approximately(float a, float b) {
    return std::abs(b - a) < std::max(1e-6f * std::max(std::abs(a), std::abs(b)), 1e-6f);
}

}  // namespace engine::mathf
