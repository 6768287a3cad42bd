/*
 * Routes velocity, force and sleep calls to the physics world while world_ is set. Without a
 * world, velocities are read from and written to the component's own copies, while forces and
 * sleep calls are dropped. Field writes take another path: they queue a change flag on the body's
 * slot.
 */
#include "engine/physics/rigidbody.h"

#include "engine/object/game_object.h"
#include "engine/physics/physics_slots.h"
#include "engine/physics/physics_world.h"
#include "engine/runtime.h"
#include "engine/scene/field_visitor.h"

namespace engine {

// Without a slot there is nothing left to remove, so the world is not called.
Rigidbody::~Rigidbody() {
    if (world_ && slot_) {
        world_->RemoveBody(*this);
    }
}

Vector3 Rigidbody::velocity() const {
    return world_ ? world_->BodyVelocity(*this) : velocity_;
}

void Rigidbody::SetVelocity(Vector3 v) {
    if (world_) {
        world_->SetBodyVelocity(*this, v);
    } else {
        velocity_ = v;
    }
}

Vector3 Rigidbody::angularVelocity() const {
    return world_ ? world_->BodyAngularVelocity(*this) : angularVelocity_;
}

void Rigidbody::SetAngularVelocity(Vector3 w) {
    if (world_) {
        world_->SetBodyAngularVelocity(*this, w);
    } else {
        angularVelocity_ = w;
    }
}

void Rigidbody::AddForce(Vector3 force, ForceMode mode) {
    if (world_) {
        world_->AddBodyForce(*this, force, static_cast<int>(mode));
    }
}

void Rigidbody::Sleep() {
    if (world_) {
        world_->SetBodySleeping(*this, true);
    }
}

void Rigidbody::WakeUp() {
    if (world_) {
        world_->SetBodySleeping(*this, false);
    }
}

bool Rigidbody::IsSleeping() const {
    return world_ && world_->IsBodySleeping(*this);
}

void Rigidbody::MovePosition(Vector3 p) {
    transform().SetPosition(p);
}

void Rigidbody::MoveRotation(Quaternion q) {
    transform().SetRotation(q);
}

void Rigidbody::OnEnable() {
    // Set before AddBody, because the other methods choose their path by this pointer.
    world_ = &Runtime::Get().physics();
    world_->AddBody(*this);
}

void Rigidbody::OnDisable() {
    if (world_) {
        world_->RemoveBody(*this);
    }
}

// Edit() calls this before the new value is written, so the fields must not be read here. Without
// a slot nothing is queued.
void Rigidbody::FieldChanged() {
    if (slot_) {
        slot_->Queue(detail::kFieldsChanged);
    }
}

void Rigidbody::VisitFields(FieldVisitor& v) {
    v.Field("mass", mass.Edit());
    v.Field("drag", drag.Edit());
    v.Field("angularDrag", angularDrag.Edit());
    v.Field("useGravity", useGravity.Edit());
    v.Field("isKinematic", isKinematic.Edit());
    v.Field("constraints", constraints.Edit());
}

}  // namespace engine
