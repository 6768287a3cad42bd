// SwallowFeed: the objects swallowed since its reader last looked, for feedback (sounds, dust)
// that follows the match without taking part in it. Nothing is kept unless a reader listens,
// so a run without feedback (headless, tests) records nothing.
#pragma once

#include <vector>

#include "engine/math/vector.h"

namespace sinkhole {

class Hole;
class FallingObject;

struct SwallowFeed {
    struct Entry {
        bool byPlayer = false;    // the player's own hole swallowed it
        int grade = 1;            // the object's SizeRequired, 1 to 20
        engine::Vector3 where{};  // the swallowing hole's position
    };

    bool listening = false;
    std::vector<Entry> entries;

    // The current runtime's feed.
    static SwallowFeed& Current();
    static void Record(const Hole& by, const FallingObject& what);
    // Hands over what was recorded and starts afresh.
    std::vector<Entry> Take();
};

}  // namespace sinkhole
