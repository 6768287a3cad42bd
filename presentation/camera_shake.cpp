/*
 * Computes a fading camera shake purely from the time passed in, so Kick and the reading methods
 * must use the same clock. Kick stores a start, a length and a strength; Amplitude turns them into
 * degrees, Turn swings both axes within that, and Apply adds the turn to a view.
 */
#include "presentation/camera_shake.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/math/quaternion.h"
#include "engine/render/renderer.h"

namespace sinkhole {

namespace {
// Two unrelated rates, so that the jitter does not trace a line.
constexpr float kPitchHz = 23.0f;
constexpr float kYawHz = 17.0f;
}  // namespace

void CameraShake::Kick(float strength, float seconds, double now) {
    const float s = std::isfinite(strength) ? std::clamp(strength, 0.0f, 1.0f) : 0.0f;
    // A kick weaker than what is left of the current one is dropped, so it cannot cut a strong
    // shake short.
    if (Amplitude(now) > s * kMaxDegrees) {
        return;
    }
    start_ = now;
    // Doubled because the falloff is squared: 0.5 s asked for runs 1 s, and at 0.5 s a quarter of
    // the amplitude is left.
    seconds_ = std::max(kMinSeconds, std::isfinite(seconds) ? seconds * 2.0f : 0.0f);
    strength_ = s;
}

float CameraShake::Amplitude(double now) const {
    const auto t = static_cast<float>(now - start_);
    if (strength_ <= 0.0f || t < 0.0f || t >= seconds_) {
        return 0.0f;
    }
    const float left = 1.0f - t / seconds_;
    return strength_ * kMaxDegrees * left * left;
}

engine::Vector2 CameraShake::Turn(double now) const {
    const auto t = static_cast<float>(now - start_);
    const float a = Amplitude(now);
    constexpr float kTau = 2.0f * std::numbers::pi_v<float>;
    return {a * std::sin(kTau * kPitchHz * t), a * std::sin(kTau * kYawHz * t + 1.3f)};
}

void CameraShake::Apply(engine::CameraView& view, double now) const {
    const engine::Vector2 turn = Turn(now);
    if (turn.x == 0.0f && turn.y == 0.0f) {
        return;
    }
    view.rotation = view.rotation * engine::Quaternion::Euler(turn.x, turn.y, 0.0f);
}

}  // namespace sinkhole
