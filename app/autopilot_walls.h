// What the autopilot sees of the arena's walls: the way out from the walls its hole's rim
// touches, and whether a wall stands between the hole and an object. The hole slides along a
// wall it touches, so a slanted push away from one keeps it against the wall; only a push
// straight out frees it.
#pragma once

#include "engine/math/vector.h"

namespace sinkhole::autopilot_walls {

// The level direction straight away from the walls (colliders in `wallMask`) that a rim of
// radius `rim` around `center` touches; zero when it touches none.
engine::Vector3 WayOut(engine::Vector3 center, float rim, int wallMask);

// Whether a wall stands between `from` and `to` over the ground: an object beyond the arena's
// walls, or on the far side of the sea wall, that no hole inside can reach.
bool WallBetween(engine::Vector3 from, engine::Vector3 to, int wallMask);

}  // namespace sinkhole::autopilot_walls
