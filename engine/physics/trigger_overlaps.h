// Finds which colliders overlap each trigger after a step, from the contacts Bullet computed
// for the trigger's broadphase pairs. Parts of one body or one object never overlap each
// other. Internal to the physics units.
#pragma once

#include <vector>

#include "engine/physics/physics_state.h"
#include "engine/physics/trigger_tracker.h"

namespace engine::detail {

std::vector<TriggerPair> CollectTriggerOverlaps(PhysicsState& w);

}  // namespace engine::detail
