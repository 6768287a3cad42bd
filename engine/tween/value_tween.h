// ValueTween<T>: moves one value (float, Vector3 or Color) from what its getter reads at start
// to an end value, writing through its setter. Owns only the two accessors and the end points;
// whatever they reach is the caller's and is guarded by the tween's link.
#pragma once

#include <functional>
#include <utility>

#include "engine/math/color.h"
#include "engine/math/vector.h"
#include "engine/tween/tween.h"

namespace engine {

// Unclamped, so that overshooting eases and incremental loops extrapolate past the end.
inline float Interpolate(float a, float b, float t) {
    return a + (b - a) * t;
}
inline Vector3 Interpolate(Vector3 a, Vector3 b, float t) {
    return a + (b - a) * t;
}
inline Color Interpolate(Color a, Color b, float t) {
    return {Interpolate(a.r, b.r, t), Interpolate(a.g, b.g, t), Interpolate(a.b, b.b, t),
            Interpolate(a.a, b.a, t)};
}

template <class T>
class ValueTween final : public Tween {
  public:
    ValueTween(std::function<T()> get, std::function<void(T)> set, T end, float duration)
        : Tween(duration, Ease::OutQuad), get_(std::move(get)), set_(std::move(set)), end_(end) {}

  protected:
    void Begin() override { start_ = get_ ? get_() : end_; }
    void Apply(float eased, int increments) override {
        if (set_) {
            set_(Interpolate(start_, end_, static_cast<float>(increments) + eased));
        }
    }

  private:
    std::function<T()> get_;
    std::function<void(T)> set_;
    T start_{};
    T end_;
};

}  // namespace engine
