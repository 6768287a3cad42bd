#include "engine/tween/rotation_tween.h"

#include <algorithm>
#include <cmath>

#include "engine/math/mathf.h"

namespace engine {

namespace {

// q raised to a real power: the same axis, p times the angle, taking the short way round.
// For whole p the sign of q does not matter, so this also repeats a turn p times.
Quaternion Power(Quaternion q, float p) {
    q = q.Normalized();
    if (q.w < 0.0f) {
        q = {-q.x, -q.y, -q.z, -q.w};
    }
    const float half = std::acos(std::min(q.w, 1.0f));
    const float s = std::sin(half);
    if (s < 1e-6f) {
        return Quaternion::Identity();
    }
    const Vector3 axis{q.x / s, q.y / s, q.z / s};
    return Quaternion::AngleAxis(2.0f * half * p * mathf::kRad2Deg, axis);
}

}  // namespace

RotationTween::RotationTween(std::function<Quaternion()> get, std::function<void(Quaternion)> set,
                             Quaternion end, float duration)
    : Tween(duration, Ease::OutQuad),
      get_(std::move(get)),
      set_(std::move(set)),
      end_(end.Normalized()) {}

void RotationTween::Begin() {
    start_ = get_ ? get_().Normalized() : end_;
    arc_ = start_.Inverse() * end_;
}

void RotationTween::Apply(float eased, int increments) {
    if (set_) {
        set_(start_ * Power(arc_, static_cast<float>(increments) + eased));
    }
}

RotateByTween::RotateByTween(std::function<Quaternion()> get, std::function<void(Quaternion)> set,
                             Vector3 deltaEuler, float duration)
    : Tween(duration, Ease::OutQuad),
      get_(std::move(get)),
      set_(std::move(set)),
      delta_(deltaEuler),
      turn_(Quaternion::Euler(deltaEuler)) {}

void RotateByTween::Begin() {
    start_ = get_ ? get_().Normalized() : Quaternion::Identity();
}

void RotateByTween::Apply(float eased, int increments) {
    if (!set_) {
        return;
    }
    // Within a loop the Euler angles scale directly, so a 180-degree turn is not cut short to
    // the nearer way round; whole loops already done stack on top.
    Quaternion q = start_;
    if (increments > 0) {
        q = q * Power(turn_, static_cast<float>(increments));
    }
    set_(q * Quaternion::Euler(delta_ * eased));
}

}  // namespace engine
