// What the physics world holds: the Bullet world with its pair filters, the records of every
// collider and body in enable order, and the work a sync has found. The placement, sync,
// trigger and query units work on it. Internal to the physics units.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "engine/physics/dynamics_world.h"
#include "engine/physics/pair_filter.h"
#include "engine/physics/physics_slots.h"
#include "engine/physics/trigger_overlaps.h"

namespace engine {

class LayerTable;

namespace detail {

struct PhysicsState {
    explicit PhysicsState(const LayerTable& l);
    // Takes every collider and body out of Bullet and forgets them.
    ~PhysicsState();
    PhysicsState(const PhysicsState&) = delete;
    PhysicsState& operator=(const PhysicsState&) = delete;

    const LayerTable& layers;
    std::unique_ptr<btDefaultCollisionConfiguration> config;
    std::unique_ptr<TriggerDispatcher> dispatcher;
    std::unique_ptr<btDbvtBroadphase> broadphase;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver;
    std::unique_ptr<DynamicsWorld> world;
    LayerFilter filter;
    std::uint64_t matrixVersion = 0;

    std::vector<std::unique_ptr<ColliderSlot>> colliders;  // enable order
    std::vector<std::unique_ptr<BodySlot>> bodies;         // enable order
    // Slots marked to be placed (again) or rebuilt, each once; a placement looks at no other.
    std::vector<ColliderSlot*> toPlace;
    std::vector<BodySlot*> toBuild;
    std::vector<ColliderSlot*> placing;  // the lists a placement works through, kept for their
    std::vector<BodySlot*> building;     // storage
    // Where the first record freed since the last compaction was, in each list; the lists
    // before it need no renumbering.
    size_t colliderGap = static_cast<size_t>(-1);
    size_t bodyGap = static_cast<size_t>(-1);
    // Slots game code (or a write-back) changed since the last sync; a sync looks at no other.
    ChangeQueue changes;
    ChangeQueue taken;  // the queue a sync works through, kept for its storage
    // Work found by a sync; only valid within it.
    std::vector<BodySlot*> movedBodies;
    std::vector<ColliderSlot*> movedStatics;
    std::vector<ColliderSlot*> layerDirtyList;  // slots stay alive while listed
    std::vector<BodySlot*> writeBack;           // bodies a write-back writes, only within it
    // Bodies at rest taken out of Bullet's world, by where they lie.
    PlaneGrid<BodySlot*> parked{8.0f};
    // What the resting pass finds, only within it; kept for the storage.
    struct RestingScratch {
        std::vector<PlaneGrid<BodySlot*>::Range> reaches;
        std::vector<btRigidBody*> resting;
        std::vector<unsigned char> hot;
        std::vector<BodySlot*> back;
    } restingScratch;
};

}  // namespace detail
}  // namespace engine
