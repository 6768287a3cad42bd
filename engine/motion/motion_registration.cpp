/*
 * Registers the motion components under the names that content files use, so changing a string
 * here breaks files that still use the old one.
 */
#include "engine/motion/motion_registration.h"

#include "engine/motion/animation_player.h"
#include "engine/motion/spline_follower.h"
#include "engine/motion/spline_path.h"
#include "engine/scene/content.h"

namespace engine {

void RegisterMotionComponents(ContentRegistry& registry) {
    registry.Register<SplinePath>("SplinePath");
    registry.Register<SplineFollower>("SplineFollower");
    registry.Register<AnimationPlayer>("AnimationPlayer");
}

}  // namespace engine
