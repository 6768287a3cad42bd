// CameraShake: what a vibration looks like where nothing can rumble: the picture's camera turns
// by a small, quickly fading jitter. It only bends the view the picture is drawn from, never the
// camera the match and its display read, so it changes nothing but pixels.
#pragma once

#include "engine/math/vector.h"

namespace engine {
struct CameraView;
}

namespace sinkhole {

class CameraShake {
  public:
    // At full strength the view turns by up to this many degrees.
    static constexpr float kMaxDegrees = 1.2f;
    // A pulse shakes at least this long, so that a short one is still seen.
    static constexpr float kMinSeconds = 0.25f;

    // A pulse of `strength` (0..1) and `seconds` at time `now` (seconds); it replaces a weaker
    // one still shaking.
    void Kick(float strength, float seconds, double now);
    // How far the shake may turn the view at `now`, in degrees: it fades out over the pulse.
    float Amplitude(double now) const;
    // The turn at `now`, in degrees about the view's own x (pitch) and y (yaw) axes.
    engine::Vector2 Turn(double now) const;
    // `view` turned by the shake at `now`.
    void Apply(engine::CameraView& view, double now) const;

  private:
    double start_ = 0.0;
    float seconds_ = 0.0f;
    float strength_ = 0.0f;
};

}  // namespace sinkhole
