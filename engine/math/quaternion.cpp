/*
 * Builds rotations from an axis and angle, Euler degrees or a direction, combines them, applies
 * them to vectors and reads the angles back. Angles are degrees at the interface and radians
 * inside. Euler and EulerAngles share one y-x-z order, and LookRotation relies on Euler, so a
 * change of order must reach all three.
 */
#include "engine/math/quaternion.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace engine {

namespace {
constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;
constexpr float kRadToDeg = 180.0f / std::numbers::pi_v<float>;

// Brings an angle into 0 up to but not including 360: -90 becomes 270, and 725 becomes 5.
float Wrap360(float deg) {
    float r = std::fmod(deg, 360.0f);
    if (r < 0) {
        r += 360.0f;
    }
    // Values like -1e-6 wrap to 360 in float; fold them back to 0.
    return r >= 360.0f ? 0.0f : r;
}
}  // namespace

namespace {
// The axis must have length 1, or the result is not a unit quaternion. A quaternion holds half the
// angle: 90 degrees about y gives y and w of about 0.707.
Quaternion AboutUnitAxis(float degrees, Vector3 n) {
    const float half = degrees * kDegToRad * 0.5f;
    const float s = std::sin(half);
    return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

// The turn about a unit axis, made once for an angle of +0 (most turns built from angles are
// about one axis only) and worked out for any other, the same either way.
struct AxisTurns {
    // Must stay declared before `none`, whose initializer reads it.
    Vector3 axis;
    Quaternion none;
    explicit AxisTurns(Vector3 a) : axis(a.Normalized()), none(AboutUnitAxis(0.0f, axis)) {}
    Quaternion By(float degrees) const {
        // Comparing bits tells +0 from -0, which == does not; -0 is worked out so that its zeros
        // keep their signs.
        return std::bit_cast<std::uint32_t>(degrees) == 0 ? none : AboutUnitAxis(degrees, axis);
    }
};
}  // namespace

Quaternion Quaternion::AngleAxis(float degrees, Vector3 axis) {
    return AboutUnitAxis(degrees, axis.Normalized());
}

Quaternion Quaternion::Euler(float xDeg, float yDeg, float zDeg) {
    static const AxisTurns kX(Vector3::Right());
    static const AxisTurns kY(Vector3::Up());
    static const AxisTurns kZ(Vector3::Forward());
    const Quaternion qx = kX.By(xDeg);
    const Quaternion qy = kY.By(yDeg);
    const Quaternion qz = kZ.By(zDeg);
    // The rightmost factor acts first: z, then x, then y.
    return qy * qx * qz;
}

Quaternion Quaternion::LookRotation(Vector3 forward) {
    const float flat = std::sqrt(forward.x * forward.x + forward.z * forward.z);
    if (flat < 1e-9f && std::abs(forward.y) < 1e-9f) {
        return Identity();
    }
    // Yaw is 0 along +z and 90 along +x.
    const float yaw = std::atan2(forward.x, forward.z) * kRadToDeg;
    // A positive turn about x tips forward downwards, hence the minus: (0, 1, 1) gives a pitch of
    // -45.
    const float pitch = std::atan2(-forward.y, flat) * kRadToDeg;
    return Euler(pitch, yaw, 0.0f);
}

// The product applies `o` first, then this; swapping the operands generally gives another
// rotation.
Quaternion Quaternion::operator*(const Quaternion& o) const {
    return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
            w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
}

// Equals the full product q * v * conjugate(q) with fewer operations, but only for a unit
// quaternion.
Vector3 Quaternion::operator*(Vector3 v) const {
    const Vector3 u{x, y, z};
    const Vector3 t = Vector3::Cross(u, v) * 2.0f;
    return v + t * w + Vector3::Cross(u, t);
}

Quaternion Quaternion::Normalized() const {
    const float m = std::sqrt(x * x + y * y + z * z + w * w);
    if (m < 1e-12f) {
        return Identity();
    }
    return {x / m, y / m, z / m, w / m};
}

Vector3 Quaternion::EulerAngles() const {
    // Rotation matrix entries needed for the y-x-z decomposition.
    const float m12 = 2.0f * (y * z - w * x);
    // Rounding can push the sine just past 1, where asin would return NaN.
    const float sinX = std::clamp(-m12, -1.0f, 1.0f);
    float ex = std::asin(sinX);
    float ey = 0.0f;
    float ez = 0.0f;
    if (std::abs(sinX) < 0.9999f) {
        const float m02 = 2.0f * (x * z + w * y);
        const float m22 = 1.0f - 2.0f * (x * x + y * y);
        const float m10 = 2.0f * (x * y + w * z);
        const float m11 = 1.0f - 2.0f * (x * x + z * z);
        ey = std::atan2(m02, m22);
        ez = std::atan2(m10, m11);
    } else {
        // With pitch near 90 or -90, the y and z turns share an axis and only their combination
        // can be recovered. It all goes to y: Euler(90, 30, 10) reads back as about (90, 20, 0).
        const float m00 = 1.0f - 2.0f * (y * y + z * z);
        const float m20 = 2.0f * (x * z - w * y);
        ey = std::atan2(-m20, m00);
        ez = 0.0f;
    }
    return {Wrap360(ex * kRadToDeg), Wrap360(ey * kRadToDeg), Wrap360(ez * kRadToDeg)};
}

float Quaternion::Angle(const Quaternion& a, const Quaternion& b) {
    // q and -q are the same rotation, so the sign is dropped and the angle stays within 0..180.
    // The cap keeps rounding from giving acos a value above 1.
    const float d = std::min(std::abs(Dot(a, b)), 1.0f);
    return 2.0f * std::acos(d) * kRadToDeg;
}

}  // namespace engine
