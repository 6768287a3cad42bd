#include "app/target_patience.h"

#include <algorithm>

namespace sinkhole {

namespace {
// Getting this much nearer counts as progress (world units)...
constexpr float kCloserBy = 1.0f;
// ...and a target without it for this long is put aside...
constexpr double kPatienceSeconds = 3.0;
// ...for this long, after which the hole may try it again from wherever it is by then.
constexpr double kAsideSeconds = 30.0;
// A target not chosen for this long is chased afresh when chosen again: the hole turned to
// others and comes back to it from somewhere else.
constexpr double kForgetSeconds = 2.0;
}  // namespace

bool TargetPatience::IsPutAside(std::uint64_t id, double now) const {
    return std::any_of(aside_.begin(), aside_.end(),
                       [&](const Aside& a) { return a.id == id && now < a.until; });
}

void TargetPatience::Track(std::uint64_t id, float distance, double now) {
    std::erase_if(aside_, [&](const Aside& a) { return now >= a.until; });
    std::erase_if(chases_, [&](const Chase& c) { return now - c.seenAt > kForgetSeconds; });
    auto chase =
        std::find_if(chases_.begin(), chases_.end(), [&](const Chase& c) { return c.id == id; });
    if (chase == chases_.end()) {
        chases_.push_back({id, distance, now, now});
        return;
    }
    chase->seenAt = now;
    if (distance <= chase->closest - kCloserBy) {
        chase->closest = distance;
        chase->closerAt = now;
    } else if (now - chase->closerAt >= kPatienceSeconds) {
        aside_.push_back({id, now + kAsideSeconds});
        chases_.erase(chase);
    }
}

}  // namespace sinkhole
