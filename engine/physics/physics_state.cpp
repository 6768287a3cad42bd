/*
 * Builds the Bullet world out of its parts and takes it apart again. Each part is handed on by raw
 * pointer, so the constructor makes the world last, and the destructor empties it, frees it first
 * and then frees the parts in reverse order.
 */
#include "engine/physics/physics_state.h"

#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>

#include "engine/physics/layers.h"
#include "engine/physics/placement.h"

namespace engine::detail {

PhysicsState::PhysicsState(const LayerTable& l) : layers(l) {
    config = std::make_unique<btDefaultCollisionConfiguration>();
    dispatcher = std::make_unique<TriggerDispatcher>(config.get());
    broadphase = std::make_unique<btDbvtBroadphase>();
    solver = std::make_unique<btSequentialImpulseConstraintSolver>();
    world = std::make_unique<DynamicsWorld>(dispatcher.get(), broadphase.get(), solver.get(),
                                            config.get());
    world->setGravity(btVector3(0, -9.81f, 0));
    // Sleeping bodies and still statics keep their boxes; moved statics are updated
    // one by one.
    world->setForceUpdateAllAabbs(false);
    btOverlappingPairCache* cache = broadphase->getOverlappingPairCache();
    cache->setOverlapFilterCallback(&filter);
    // These two hooks are Bullet globals, shared by all worlds in the process, not members of this
    // one.
    gCompoundChildShapePairCallback = &ChildShapesTouch;
    gCompoundCompoundChildShapePairCallback = &ChildShapesTouch;
    matrixVersion = layers.matrixVersion();
}

PhysicsState::~PhysicsState() {
    // Runs while the world still exists, because the actors are removed from it. Discard leaves
    // null entries, hence the checks.
    for (auto& s : colliders) {
        if (s) {
            DestroyOwnActor(*this, *s);
        }
    }
    for (auto& b : bodies) {
        if (b) {
            DestroyBody(*this, *b);
        }
    }
    world.reset();
    solver.reset();
    broadphase.reset();
    dispatcher.reset();
    config.reset();
}

}  // namespace engine::detail
