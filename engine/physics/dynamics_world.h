// The Bullet world the physics units step: Bullet's own discrete world, except that bodies
// asleep are not integrated ahead at the start of a step. Bullet predicts every body there,
// though a sleeping body has no velocity and its predicted pose is overwritten before anything
// reads it; with thousands of props at rest that prediction was a large share of a step.
// Internal to the physics units.
#pragma once

#include <btBulletDynamicsCommon.h>

namespace engine::detail {

class DynamicsWorld final : public btDiscreteDynamicsWorld {
  public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

    // Every rigid body in the world that is not static (kinematic ones included).
    const btAlignedObjectArray<btRigidBody*>& movableBodies() const {
        return m_nonStaticRigidBodies;
    }

  protected:
    void predictUnconstraintMotion(btScalar timeStep) override;
};

}  // namespace engine::detail
