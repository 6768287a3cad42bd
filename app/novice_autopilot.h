// NoviceAutopilot: steers the player's hole as a new player would, through the joystick axes
// only: toward the nearest object on screen the hole can swallow, choosing again only every few
// tenths of a second, with a thumb that follows the eye with a lag, never minding the bigger
// holes; with nothing in sight it drives on, then turns back toward the town. It is the
// yardstick of what a first match offers someone who has not learnt the game yet.
#pragma once

#include "engine/math/random.h"
#include "engine/math/vector.h"
#include "engine/object/object.h"

namespace engine {
class Input;
}

namespace sinkhole {

class FallingObject;

class NoviceAutopilot {
  public:
    // Its own random stream from the match's seed, apart from the match's and the full
    // autopilot's.
    explicit NoviceAutopilot(unsigned long long seed);

    // Sets the axes for this frame (called before the frame's physics steps).
    void Steer(engine::Input& input);

  private:
    // Picks the nearest object in sight the hole can swallow now; none when there is none.
    void ChooseTarget(const engine::Vector3& at, int size, double now);
    // With nothing in sight: on in the same direction for a while, then back toward the town;
    // a new direction at once when the hole has stopped.
    engine::Vector3 Wander(const engine::Vector3& at, double now);

    engine::ObjectRef<FallingObject> target_;
    engine::ObjectRef<FallingObject> given_up_;  // chased too long without getting it
    double targetSince_ = 0.0;
    double nextLook_ = -1.0;
    double lastTime_ = -1.0;
    engine::Vector3 stick_{};
    engine::Vector3 heading_{};  // where it wanders
    double headingSince_ = 0.0;
    engine::Vector3 lastCheckPosition_{};
    double lastCheckTime_ = -1.0;
    engine::RandomSource random_;
};

}  // namespace sinkhole
