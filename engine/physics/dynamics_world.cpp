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

void DynamicsWorld::updateAabbs() {
    // Bullet's own pass, less the boxes made since the last step for poses the step has not
    // changed: an object it moves itself is a simulated body, which is never marked.
    for (int i = 0; i < m_collisionObjects.size(); ++i) {
        btCollisionObject* o = m_collisionObjects[i];
        if (!m_forceUpdateAllAabbs && !o->isActive()) {
            continue;
        }
        if (o->getUserIndex3() == kBoxAhead) {
            o->setUserIndex3(0);
            continue;
        }
        updateSingleAabb(o);
    }
}

}  // namespace engine::detail
