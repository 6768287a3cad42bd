// Makes the motion components nameable in scene and prefab files ("SplinePath",
// "SplineFollower", "AnimationPlayer").
#pragma once

namespace engine {

class ContentRegistry;

void RegisterMotionComponents(ContentRegistry& registry);

}  // namespace engine
