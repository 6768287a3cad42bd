// Puts colliders and bodies into Bullet and takes them out: a static or trigger collider gets
// its own collision object, the solid colliders of a body become one (compound) rigid body
// with its centre of mass at the volume-weighted centre of its shapes. Internal to the physics
// units.
#pragma once

#include "engine/physics/physics_state.h"

namespace engine::detail {

// Masses are kept above this so that Bullet never divides by zero.
float ClampMass(float m);

// The nearest body in the world at or above the collider.
BodySlot* OwnerSlot(const Collider& c);
// The nearest enabled body at or above the collider, placed or not.
Rigidbody* FindBody(const Collider& c);

void DestroyOwnActor(PhysicsState& w, ColliderSlot& s);
void DestroyBody(PhysicsState& w, BodySlot& b);
// To be placed afresh at the next placement.
void MarkReplace(PhysicsState& w, ColliderSlot& s);
// To be built afresh at the next placement.
void MarkRebuild(PhysicsState& w, BodySlot& b);
// Frees the record of a slot that left (and was forgotten); the next compaction closes the gap.
void Discard(PhysicsState& w, ColliderSlot& s);
void Discard(PhysicsState& w, BodySlot& b);
// Takes the collider out of Bullet and out of its body.
void Unplace(PhysicsState& w, ColliderSlot& s);
// Gravity, drag and constraints, which Bullet takes without rebuilding the body. `added`: the
// body is in the world already (a change wakes it).
void ApplyProperties(PhysicsState& w, BodySlot& b, bool added);
// Drops the records of colliders and bodies that left.
void Compact(PhysicsState& w);
// New and changed colliders and bodies; enough for queries to see everything that exists.
void PlacePending(PhysicsState& w);

}  // namespace engine::detail
