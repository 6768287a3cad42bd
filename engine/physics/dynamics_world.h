// The Bullet world the physics units step: Bullet's own discrete world, except that bodies
// asleep are not integrated ahead at the start of a step. Bullet predicts every body there,
// though a sleeping body has no velocity and its predicted pose is overwritten before anything
// reads it; with thousands of props at rest that prediction was a large share of a step.
// Nor does the step redo the boxes the sync gave to objects it does not move itself.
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

    // The box of an object that keeps its pose until the step (kinematic, static, trigger),
    // which the step then takes as it is.
    void UpdateBoxAhead(btCollisionObject& o) {
        updateSingleAabb(&o);
        o.setUserIndex3(kBoxAhead);
    }
    // A new proxy, with the bare box Bullet gives it: the step must grow it.
    void RefreshProxy(btCollisionObject& o) {
        refreshBroadphaseProxy(&o);
        o.setUserIndex3(0);
    }

  protected:
    void predictUnconstraintMotion(btScalar timeStep) override;
    void updateAabbs() override;

  private:
    // Kept on the object, whose index Bullet leaves to its user.
    static constexpr int kBoxAhead = 1;
};

}  // namespace engine::detail
