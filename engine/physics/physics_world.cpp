#include "engine/physics/physics_world.h"

namespace engine {

void PhysicsWorld::Step(float /*dt*/) {}

}  // namespace engine
