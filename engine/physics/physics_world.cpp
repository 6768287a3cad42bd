/*
 * Keeps Bullet's simulation and the engine's collider and rigidbody components in agreement.
 * Adding a component creates a slot that the component and the shared PhysicsState both point to;
 * adding, removing a body or changing a layer marks slots, and Step syncs them, simulates, writes
 * poses back and updates the trigger pairs. Velocity, force and sleep setters act at once on a
 * built, non-kinematic Bullet body; without one, velocities are stored in the component. Bodies at
 * rest can be parked outside Bullet's world, so code that wakes one unparks it first. Casts and
 * overlaps are handed to the query functions with the same state.
 */
#include "engine/physics/physics_world.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <ctime>
#include <utility>
#include <vector>

#include "engine/object/game_object.h"
#include "engine/physics/bullet_convert.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_state.h"
#include "engine/physics/placement.h"
#include "engine/physics/pose_sync.h"
#include "engine/physics/resting_bodies.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/trigger_overlaps.h"
#include "engine/physics/trigger_tracker.h"
#include "engine/physics/world_queries.h"

namespace engine {

using detail::BodySlot;
using detail::ColliderSlot;
using detail::FromBt;
using detail::ToBt;

namespace {
// Given to the trigger tracker to find the second object that hears a collider's callbacks. A
// collider without a slot yields null, which is why RemoveCollider has to look the body up before
// it clears the slot.
GameObject* BodyObjectOf(const Collider& c) {
    const ColliderSlot* s = detail::SlotAccess::Of(c);
    return s ? detail::BodyObject(*s) : nullptr;
}

// Processor time of this thread: the machine may be shared, and waiting is not work.
double ThreadSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}
}  // namespace

struct PhysicsWorld::Impl {
    explicit Impl(const LayerTable& layers) : state(layers), triggers(&BodyObjectOf) {}
    // Runs before the members are destroyed, so the slots still exist while transforms and
    // components drop their pointers to them. Components that outlive the world are left with a
    // null slot_, which the other methods take as "not registered".
    ~Impl() {
        for (auto& s : state.colliders) {
            if (s && s->collider) {
                // A collider slot may already be off its transform's watches; body slots carry no
                // such flag and are removed whenever they still have their component.
                if (s->watching) {
                    s->tr->RemoveWatch(*s);
                }
                s->collider->slot_ = nullptr;
            }
        }
        for (auto& b : state.bodies) {
            if (b && b->rb) {
                b->tr->RemoveWatch(*b);
                b->rb->slot_ = nullptr;
            }
        }
    }

    detail::PhysicsState state;
    TriggerTracker triggers;
    StepTimes* times = nullptr;
};

PhysicsWorld::PhysicsWorld(const LayerTable& layers) : impl_(std::make_unique<Impl>(layers)) {}

// Defaulted here, where Impl is complete, because unique_ptr needs the full type to delete it.
PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::Step(float dt) {
    detail::PhysicsState& w = impl_->state;
    // Each phase's end closes its time and opens the next; without a record, nothing is read.
    StepTimes* const times = impl_->times;
    double mark = times ? ThreadSeconds() : 0.0;
    // Adds the time since the last mark to one field, so the phases adjoin without gaps. Marks at
    // 1.000, 1.002 and 1.005 seconds add 0.002 to records and 0.003 to poses. The fields
    // accumulate over steps and are not reset here.
    auto close = [&](double StepTimes::*phase) {
        if (times) {
            const double now = ThreadSeconds();
            times->*phase += now - mark;
            mark = now;
        }
    };
    detail::SyncRecords(w);
    close(&StepTimes::records);
    detail::SyncPoses(w);
    close(&StepTimes::poses);
    // A zero, negative, NaN or infinite dt skips the simulation, but changes are still synced,
    // poses written back and triggers updated.
    const bool stepped = dt > 0.0f && std::isfinite(dt);
    if (stepped) {
        detail::UpdateResting(w, dt);
        close(&StepTimes::resting);
        // One step of exactly dt: the runtime owns the fixed-step clock.
        w.world->stepSimulation(dt, 0);
        close(&StepTimes::simulation);
        if (times) {
            ++times->steps;
        }
    }
    detail::WriteBack(w);
    close(&StepTimes::writeBack);
    // Without a step nothing moved: the pairs stand as they were.
    if (stepped) {
        impl_->triggers.Update(std::move(w.dispatcher->overlaps()));
    } else {
        // Passes a copy, so that the tracker is not handed a reference to its own list while it
        // updates that list.
        impl_->triggers.Update(std::vector<TriggerPair>(impl_->triggers.pairs()));
    }
    close(&StepTimes::triggers);
}

// The record is not owned: it must stay alive until another pointer, or null to stop timing, is
// set.
void PhysicsWorld::SetStepTimes(StepTimes* times) {
    impl_->times = times;
}

Vector3 PhysicsWorld::gravity() const {
    return FromBt(impl_->state.world->getGravity());
}

void PhysicsWorld::SetGravity(Vector3 g) {
    if (!detail::Finite(g)) {
        return;
    }
    // Every body wakes to fall the new way.
    detail::UnparkAll(impl_->state);
    // Bullet stores gravity per body, and its world setter passes the new value only to active
    // bodies. The loop below therefore sets it on sleeping ones too, and leaves out bodies whose
    // gravity is off, though these are woken as well.
    impl_->state.world->setGravity(ToBt(g));
    for (auto& b : impl_->state.bodies) {
        if (b && b->body && !b->kinematic) {
            if (b->gravity) {
                b->body->setGravity(ToBt(g));
            }
            b->body->activate(true);
        }
    }
}

void PhysicsWorld::SetCallbacksEnabled(bool enabled) {
    impl_->triggers.SetCallbacksEnabled(enabled);
}

size_t PhysicsWorld::AwakeBodyCount() const {
    size_t n = 0;
    for (const auto& b : impl_->state.bodies) {
        if (b && b->body && !b->kinematic && b->body->isActive()) {
            ++n;
        }
    }
    return n;
}

// Walks Bullet's own object list, so parked bodies are not met. The visitor must not add or remove
// collision objects, since the loop indexes the live array.
void PhysicsWorld::ForEachAwakeBody(const std::function<void(Rigidbody&, Vector3)>& visit) const {
    const btCollisionObjectArray& objects = impl_->state.world->getCollisionObjectArray();
    for (int i = 0; i < objects.size(); ++i) {
        const btRigidBody* body = btRigidBody::upcast(objects[i]);
        if (!body || body->isStaticOrKinematicObject() || !body->isActive()) {
            continue;
        }
        const BodySlot* b = static_cast<const detail::ActorInfo*>(body->getUserPointer())->body;
        if (b && b->rb) {
            visit(*b->rb, FromBt(body->getLinearVelocity()));
        }
    }
}

void PhysicsWorld::AddCollider(Collider& c) {
    if (c.slot_) {
        return;
    }
    detail::PhysicsState& w = impl_->state;
    auto slot = std::make_unique<ColliderSlot>();
    slot->collider = &c;
    slot->tr = &c.transform();
    slot->id = c.InstanceId();
    // The position push_back will give the slot: with three records held, index is 3. Nothing may
    // be added to the list in between.
    slot->index = w.colliders.size();
    slot->changes = &w.changes;
    slot->tr->AddWatch(*slot);
    c.slot_ = slot.get();
    detail::MarkReplace(w, *slot);
    w.colliders.push_back(std::move(slot));
}

void PhysicsWorld::RemoveCollider(Collider& c, bool notify) {
    ColliderSlot* s = c.slot_;
    if (!s) {
        return;
    }
    detail::PhysicsState& w = impl_->state;
    // Read before the slot is taken apart: BodyObject follows the slot's collider and owner, and
    // the collider pointer is cleared below. EndPairsOf needs both values afterwards.
    const std::uint64_t id = s->id;
    GameObject* body = detail::BodyObject(*s);
    auto& dirty = w.layerDirtyList;
    // The list holds raw pointers, so the slot must leave it before it is discarded.
    dirty.erase(std::remove(dirty.begin(), dirty.end(), s), dirty.end());
    detail::Unplace(w, *s);
    detail::Forget(w, *s);
    c.slot_ = nullptr;
    s->collider = nullptr;
    detail::Discard(w, *s);
    // After the world forgot it, so that callbacks that query see the world without it.
    impl_->triggers.EndPairsOf(id, body, notify);
}

void PhysicsWorld::ColliderLayerChanged(Collider& c) {
    if (c.slot_) {
        detail::MarkLayer(impl_->state, *c.slot_);
    }
}

void PhysicsWorld::AddBody(Rigidbody& rb) {
    if (rb.slot_) {
        return;
    }
    detail::PhysicsState& w = impl_->state;
    auto slot = std::make_unique<BodySlot>();
    slot->rb = &rb;
    slot->tr = &rb.transform();
    slot->id = rb.InstanceId();
    slot->index = w.bodies.size();
    slot->changes = &w.changes;
    slot->tr->AddWatch(*slot);
    // The first sync reads its transform's version.
    slot->Queue(detail::kPoseChanged | detail::kFieldsChanged);
    rb.slot_ = slot.get();
    detail::MarkRebuild(w, *slot);
    w.bodies.push_back(std::move(slot));
    // Colliders at and below the body may belong to it now.
    for (Collider* c : rb.gameObject().GetComponentsInChildren<Collider>(true)) {
        if (c->slot_) {
            detail::MarkReplace(w, *c->slot_);
        }
    }
}

void PhysicsWorld::RemoveBody(Rigidbody& rb) {
    BodySlot* b = rb.slot_;
    if (!b) {
        return;
    }
    detail::PhysicsState& w = impl_->state;
    // Saves the simulated velocities in the component, where BodyVelocity finds them once the slot
    // is gone. A kinematic body keeps the values already stored.
    if (b->body && !b->kinematic) {
        rb.velocity_ = FromBt(b->body->getLinearVelocity());
        rb.angularVelocity_ = FromBt(b->body->getAngularVelocity());
    }
    if (b->body) {
        // Needs the Bullet body, so it comes before DestroyBody.
        detail::WakeTouching(w, *b->body);
    }
    detail::DestroyBody(w, *b);
    detail::Forget(w, *b);
    // Its colliders become static or join a body further up.
    for (ColliderSlot* s : b->attached) {
        s->owner = nullptr;
        detail::MarkReplace(w, *s);
    }
    b->attached.clear();
    b->ownObjects = 0;
    b->children.clear();
    rb.slot_ = nullptr;
    detail::Discard(w, *b);
}

// Bullet holds the current value for a built, non-kinematic body; the component's copy can lag
// behind it, as an impulse on such a body changes only Bullet's.
Vector3 PhysicsWorld::BodyVelocity(const Rigidbody& rb) const {
    const BodySlot* b = rb.slot_;
    if (b && b->body && !b->kinematic) {
        return FromBt(b->body->getLinearVelocity());
    }
    return rb.velocity_;
}

Vector3 PhysicsWorld::BodyAngularVelocity(const Rigidbody& rb) const {
    const BodySlot* b = rb.slot_;
    if (b && b->body && !b->kinematic) {
        return FromBt(b->body->getAngularVelocity());
    }
    return rb.angularVelocity_;
}

void PhysicsWorld::SetBodyVelocity(Rigidbody& rb, Vector3 v) {
    if (!detail::Finite(v)) {
        return;
    }
    rb.velocity_ = v;
    BodySlot* b = rb.slot_;
    if (b && b->body && !b->kinematic) {
        b->body->setLinearVelocity(ToBt(v));
        // Zero velocity does not wake a sleeping body. A parked body is outside Bullet's world, so
        // activating it alone would not get it simulated.
        if (v.SqrMagnitude() > 0.0f) {
            detail::Unpark(impl_->state, *b);
            b->body->activate(true);
        }
    }
}

void PhysicsWorld::SetBodyAngularVelocity(Rigidbody& rb, Vector3 w) {
    if (!detail::Finite(w)) {
        return;
    }
    rb.angularVelocity_ = w;
    BodySlot* b = rb.slot_;
    if (b && b->body && !b->kinematic) {
        b->body->setAngularVelocity(ToBt(w));
        if (w.SqrMagnitude() > 0.0f) {
            detail::Unpark(impl_->state, *b);
            b->body->activate(true);
        }
    }
}

// Forces add up for the step, while impulses change the velocity at once. With a clamped mass of
// 2, Force 10 and Acceleration 5 both apply a force of 10; Impulse 10 and VelocityChange 5 both
// add 5 to the velocity. Non-finite input and kinematic bodies are ignored.
void PhysicsWorld::AddBodyForce(Rigidbody& rb, Vector3 f, int mode) {
    if (!detail::Finite(f) || rb.isKinematic) {
        return;
    }
    const auto m = static_cast<ForceMode>(mode);
    // Taken from the component, not the slot's applied value, so a mass set since the last sync
    // already counts.
    const float mass = detail::ClampMass(rb.mass);
    BodySlot* b = rb.slot_;
    btRigidBody* body = (b && b->body && !b->kinematic) ? b->body.get() : nullptr;
    if (body) {
        detail::Unpark(impl_->state, *b);
    }
    switch (m) {
        case ForceMode::Force:
        case ForceMode::Acceleration: {
            const Vector3 force = m == ForceMode::Force ? f : f * mass;
            if (body) {
                body->applyCentralForce(ToBt(force));
            } else if (b) {
                // Kept until the body is built. A rigidbody without a slot drops the force,
                // whereas a velocity change below is stored even then.
                b->pendingForce += force;
            }
            break;
        }
        case ForceMode::Impulse:
        case ForceMode::VelocityChange: {
            const Vector3 dv = m == ForceMode::Impulse ? f / mass : f;
            if (body) {
                body->setLinearVelocity(body->getLinearVelocity() + ToBt(dv));
            } else {
                rb.velocity_ += dv;
            }
            break;
        }
    }
    if (body) {
        // Wakes the body even for a zero vector, unlike the velocity setters.
        body->activate(true);
    }
}

void PhysicsWorld::SetBodySleeping(Rigidbody& rb, bool sleeping) {
    BodySlot* b = rb.slot_;
    if (!b) {
        return;
    }
    // A body added since the last step may have no Bullet body yet; placing pending work first
    // lets the request reach it.
    detail::PlacePending(impl_->state);
    if (!b->body || b->kinematic) {
        return;
    }
    if (sleeping) {
        // Cleared so that the body does not resume its old motion when it wakes.
        b->body->setLinearVelocity(btVector3(0, 0, 0));
        b->body->setAngularVelocity(btVector3(0, 0, 0));
        b->body->setActivationState(ISLAND_SLEEPING);
    } else {
        detail::Unpark(impl_->state, *b);
        b->body->activate(true);
    }
}

// False also for kinematic, unbuilt and unregistered bodies, so false does not mean awake.
bool PhysicsWorld::IsBodySleeping(const Rigidbody& rb) const {
    const BodySlot* b = rb.slot_;
    return b && b->body && !b->kinematic && !b->body->isActive();
}

Rigidbody* PhysicsWorld::AttachedBody(const Collider& c) const {
    // The recorded owner counts only while the collider is not waiting to be placed; otherwise it
    // may be out of date, and the body is looked up from the component.
    if (c.slot_ && !c.slot_->dirty) {
        return c.slot_->owner ? c.slot_->owner->rb : nullptr;
    }
    return detail::FindBody(c);
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(Vector3 origin, Vector3 direction,
                                                 float maxDistance, int layerMask,
                                                 QueryTriggerInteraction triggers) {
    return detail::QueryRaycastAll(impl_->state, origin, direction, maxDistance, layerMask,
                                   triggers);
}

std::vector<RaycastHit> PhysicsWorld::SphereCastAll(Vector3 origin, float radius, Vector3 direction,
                                                    float maxDistance, int layerMask,
                                                    QueryTriggerInteraction triggers) {
    return detail::QuerySphereCastAll(impl_->state, origin, radius, direction, maxDistance,
                                      layerMask, triggers);
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(Vector3 center, float radius, int layerMask,
                                                   QueryTriggerInteraction triggers) {
    return detail::QueryOverlapSphere(impl_->state, center, radius, layerMask, triggers);
}

std::vector<Collider*> PhysicsWorld::OverlapBox(Vector3 center, Vector3 halfExtents,
                                                Quaternion rotation, int layerMask,
                                                QueryTriggerInteraction triggers) {
    return detail::QueryOverlapBox(impl_->state, center, halfExtents, rotation, layerMask,
                                   triggers);
}

}  // namespace engine
