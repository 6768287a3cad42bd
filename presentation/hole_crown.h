// HoleCrown: the crown over a hole, which only shows (nothing of the match reads it): it turns
// without end from the hole's start, and its height and size follow the hole's level.
#pragma once

namespace sinkhole {

class Hole;

struct HoleCrown {
    static void Spin(Hole& hole);
    static void FitToLevel(Hole& hole);
};

}  // namespace sinkhole
