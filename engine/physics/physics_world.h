// PhysicsWorld: the rigid-body world of a runtime (placeholder until the Bullet layer lands).
#pragma once

namespace engine {

class PhysicsWorld {
public:
    // One physics step of dt seconds: simulation, pose sync and trigger callbacks.
    void Step(float dt);
};

}  // namespace engine
