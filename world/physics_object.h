// PhysicsObject: the freeze switch the object placer adds to placed objects with a rigid body,
// so that they stay put until the whole batch is placed.
#pragma once

#include "engine/object/component.h"
#include "engine/object/object.h"

namespace engine {
class Rigidbody;
}

namespace sinkhole {

class PhysicsObject : public engine::Component {
  public:
    // The object's rigid body or its first descendant's, looked up on first use.
    engine::Rigidbody* rb();

    // Simulated (dynamic, with gravity) or frozen (kinematic, no gravity).
    void SetPhysics(bool status);
    void LockPhysics() { SetPhysics(false); }
    void UnlockPhysics() { SetPhysics(true); }

  private:
    engine::ObjectRef<engine::Rigidbody> rb_;
    bool looked_ = false;
};

}  // namespace sinkhole
