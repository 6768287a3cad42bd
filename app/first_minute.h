// FirstMinute: how the player's start went, for the report: the hole's size level 20 s after
// the countdown and whether it was still in play 60 s after it. It only reads the match.
#pragma once

#include <nlohmann/json.hpp>

namespace sinkhole {

class FirstMinute {
  public:
    static constexpr double kSizeAtSeconds = 20.0;
    static constexpr double kAliveAtSeconds = 60.0;

    // One frame of the match; `sincePlay` is the time since the countdown ended.
    void Sample(double sincePlay, int size, bool dead);
    // The figures; a match that ended early is read as it ended.
    nlohmann::json Finish(int size, bool dead) const;

  private:
    int sizeAt20_ = -1;
    int aliveAt60_ = -1;  // -1: not reached
};

}  // namespace sinkhole
