// TargetPatience: how long the autopilot keeps after one object. An object the hole has not got
// closer to for a few seconds (held behind a corner, pushed ahead along a wall, out of reach on
// the far side of the rim) is put aside for a while, so that it cannot hold the hole for the
// rest of the match; sliding along a wall without closing in is no progress.
#pragma once

#include <cstdint>
#include <vector>

namespace sinkhole {

class TargetPatience {
  public:
    // Whether the object with this instance id is put aside at `now`.
    bool IsPutAside(std::uint64_t id, double now) const;

    // Notes the hole's distance at `now` to the object it steers toward this frame.
    void Track(std::uint64_t id, float distance, double now);

  private:
    struct Chase {
        std::uint64_t id = 0;
        float closest = 0.0f;   // the nearest the hole has been to it
        double closerAt = 0.0;  // when it last got nearer by a step
        double seenAt = 0.0;    // when it was last the target
    };
    struct Aside {
        std::uint64_t id = 0;
        double until = 0.0;
    };
    std::vector<Chase> chases_;
    std::vector<Aside> aside_;
};

}  // namespace sinkhole
