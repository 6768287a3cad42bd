// Autopilot: steers the player's hole in headless runs the way a player would, through the
// joystick axes only: toward the nearest object the hole can swallow and reach, away from bigger
// holes close by, straight off a wall it would leave, and out of corners where it has stopped
// making progress.
#pragma once

#include "app/target_patience.h"
#include "engine/math/random.h"
#include "engine/math/vector.h"

namespace engine {
class Input;
}

namespace sinkhole {

class Autopilot {
  public:
    // Its own random stream, from the match's seed: the player's choices must not take draws
    // from the match's source, or a replay of the same steering would play another match.
    explicit Autopilot(unsigned long long seed);

    // Sets the axes for this frame (called before the frame's physics steps).
    void Steer(engine::Input& input);

  private:
    engine::Vector3 lastCheckPosition_{};
    double lastCheckTime_ = -1.0;
    double escapeUntil_ = -1.0;
    engine::Vector3 escapeDirection_{};
    TargetPatience patience_;
    engine::RandomSource random_;
};

}  // namespace sinkhole
