#include "engine/physics/dynamics_world.h"

namespace engine::detail {

void DynamicsWorld::predictUnconstraintMotion(btScalar timeStep) {
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
        btRigidBody* body = m_nonStaticRigidBodies[i];
        // A sleeping body wakes only inside the step (its island) or between steps; either way
        // its pose is integrated afresh before its predicted one would be read.
        if (body->isStaticOrKinematicObject() || body->getActivationState() == ISLAND_SLEEPING) {
            continue;
        }
        body->applyDamping(timeStep);
        body->predictIntegratedTransform(timeStep, body->getInterpolationWorldTransform());
    }
}

}  // namespace engine::detail
