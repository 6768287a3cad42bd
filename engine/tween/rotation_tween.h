// Rotation tweens over a Quaternion getter/setter: RotationTween turns to an absolute rotation
// along the shortest arc; RotateByTween turns by Euler angles relative to the rotation at start
// (so incremental loops keep spinning the same way). Own only their accessors and angles.
#pragma once

#include <functional>

#include "engine/math/quaternion.h"
#include "engine/tween/tween.h"

namespace engine {

class RotationTween final : public Tween {
  public:
    RotationTween(std::function<Quaternion()> get, std::function<void(Quaternion)> set,
                  Quaternion end, float duration);

  protected:
    void Begin() override;
    void Apply(float eased, int increments) override;

  private:
    std::function<Quaternion()> get_;
    std::function<void(Quaternion)> set_;
    Quaternion start_;
    Quaternion end_;
    Quaternion arc_;  // start to end, shortest way
};

class RotateByTween final : public Tween {
  public:
    RotateByTween(std::function<Quaternion()> get, std::function<void(Quaternion)> set,
                  Vector3 deltaEuler, float duration);

  protected:
    void Begin() override;
    void Apply(float eased, int increments) override;

  private:
    std::function<Quaternion()> get_;
    std::function<void(Quaternion)> set_;
    Vector3 delta_;
    Quaternion start_;
    Quaternion turn_;  // one whole loop's rotation
};

}  // namespace engine
