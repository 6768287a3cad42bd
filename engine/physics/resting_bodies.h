// Bodies asleep far from anything that moves leave Bullet's world and wait in a grid of the
// ground plane, so that a step costs what moves and not what lies still. A body comes back
// untouched (the same Bullet body, pose, velocities and sleep) as soon as a moving body, a
// trigger or a query comes within reach of its cells, or game code changes it; Bullet then
// wakes it as it would have. Internal to the physics units.
#pragma once

#include "engine/physics/physics_state.h"

namespace engine::detail {

// Back into Bullet's world; nothing for a body that is not parked.
void Unpark(PhysicsState& w, BodySlot& b);
// Back: every parked body whose cells the box (world units) reaches, in order of their ids.
void UnparkNear(PhysicsState& w, const btVector3& min, const btVector3& max);
void UnparkAll(PhysicsState& w);
// A parked body whose transform moved only with one above it (its map turned) goes with it,
// still parked and asleep: what it rests on is taken to move with it, as a moved static wakes
// nothing either. A body carried out of every cell comes back instead.
void Carry(PhysicsState& w, BodySlot& b);
// Forgets a parked body's place in the grid; its Bullet body is not in the world.
void ForgetParked(PhysicsState& w, BodySlot& b);
// Wakes the sleeping bodies whose boxes touch this body's (parked ones brought back first):
// what rests on a body or leans on it is not woken by Bullet when the body leaves the world,
// stops colliding with it or is put elsewhere, and would hang where its support was.
void WakeTouching(PhysicsState& w, const btCollisionObject& o);
// Before a step of dt seconds: parked bodies within reach of what may move come back, bodies
// asleep out of reach of everything leave.
void UpdateResting(PhysicsState& w, float dt);

}  // namespace engine::detail
