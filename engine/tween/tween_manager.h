// TweenManager: creates tweens and sequences, owns every running one and advances them once a
// frame; finds them by target tag to kill them. It never reads or writes the tweened objects
// itself, and keeps a tween no longer than it runs.
#pragma once

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector.h"
#include "engine/tween/sequence.h"
#include "engine/tween/tween.h"

namespace engine {

class TweenManager {
  public:
    TweenManager();
    ~TweenManager();
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    // Advances every tween by dt of game time (unscaledDt for tweens that ignore time scale).
    // Tweens created while this runs start on the next call.
    void Update(float dt, float unscaledDt);

    // A tween from whatever `get` reads when it starts to `end`, over `duration` seconds.
    TweenHandle To(std::function<float()> get, std::function<void(float)> set, float end,
                   float duration);
    TweenHandle To(std::function<Vector3()> get, std::function<void(Vector3)> set, Vector3 end,
                   float duration);
    TweenHandle To(std::function<Color()> get, std::function<void(Color)> set, Color end,
                   float duration);
    // Turns to `end` the shortest way round.
    TweenHandle To(std::function<Quaternion()> get, std::function<void(Quaternion)> set,
                   Quaternion end, float duration);
    // Turns by Euler angles (degrees) about the local axes of the rotation read at start.
    TweenHandle RotateBy(std::function<Quaternion()> get, std::function<void(Quaternion)> set,
                         Vector3 deltaEuler, float duration);
    SequenceHandle CreateSequence();

    // Kill without completing every tween tagged with the target (and property); tweens inside
    // sequences included, their sequences playing on without them. Returns how many.
    int Kill(const void* target);
    int Kill(const void* target, std::string_view property);
    int KillAll();

    // Running top-level tweens and sequences (a sequence counts once).
    int ActiveCount() const;

  private:
    std::shared_ptr<Tween> Adopt(std::shared_ptr<Tween> tween);
    int KillMatching(const void* target, const std::string_view* property);

    std::vector<std::shared_ptr<Tween>> tweens_;
    int updating_ = 0;
};

}  // namespace engine
