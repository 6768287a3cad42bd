// Keeps Bullet and the scene in step: before a step, what game code changed (moved transforms,
// body fields, shapes, layers and the layer matrix) goes to Bullet; after it, the poses of
// simulated bodies go back to their transforms. Internal to the physics units.
#pragma once

#include "engine/physics/physics_state.h"

namespace engine::detail {

// Everything game code may have changed since the last step: SyncRecords, then SyncPoses.
void SyncAll(PhysicsState& w);
// Placements, removals, fields, shapes and layers, and which records moved.
void SyncRecords(PhysicsState& w);
// The poses of the records that moved, to Bullet, which updates its broadphase with them.
void SyncPoses(PhysicsState& w);
// Stops hearing of the slot's changes, before it goes.
void Forget(PhysicsState& w, BodySlot& b);
void Forget(PhysicsState& w, ColliderSlot& s);
// The collider's layer changed: new filters at the next sync.
void MarkLayer(PhysicsState& w, ColliderSlot& s);
// Poses of the bodies Bullet moved, written to their transforms.
void WriteBack(PhysicsState& w);

}  // namespace engine::detail
