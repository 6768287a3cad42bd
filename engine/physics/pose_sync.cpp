#include "engine/physics/pose_sync.h"

#include <algorithm>

#include "engine/object/game_object.h"
#include "engine/physics/bullet_convert.h"
#include "engine/physics/layers.h"
#include "engine/physics/placement.h"
#include "engine/physics/resting_bodies.h"
#include "engine/physics/slot_lists.h"

namespace engine::detail {

namespace {

// A kinematic body that jumps farther than this in one step was placed, not moved: it carries
// no velocity into what it touches.
constexpr float kTeleportDistance = 10.0f;

// Layer changes: new filters on the proxies, which drops the old pairs, and a wake-up.
void Refilter(PhysicsState& w) {
    if (w.layerDirtyList.empty()) {
        return;
    }
    std::sort(w.layerDirtyList.begin(), w.layerDirtyList.end(),
              [](const ColliderSlot* a, const ColliderSlot* b) { return a->id < b->id; });
    std::vector<BodySlot*> touchedBodies;
    for (ColliderSlot* sp : w.layerDirtyList) {
        ColliderSlot& s = *sp;
        if (!s.layerDirty) {
            continue;  // placed afresh since
        }
        s.layerDirty = false;
        s.layer = s.collider->gameObject().layer();
        const std::uint32_t touch = w.layers.CollisionMask(s.layer);
        if (s.object) {
            s.info.layer = s.layer;
            s.info.touch = touch;
            s.actor.layers = LayerBit(s.layer);
            s.actor.touch = touch;
            w.world->RefreshProxy(*s.object);
        } else if (s.owner) {
            for (auto& info : s.owner->infos) {
                if (info->slot == &s) {
                    info->layer = s.layer;
                    info->touch = touch;
                }
            }
            if (!s.owner->refilter) {
                s.owner->refilter = true;
                touchedBodies.push_back(s.owner);
            }
        }
    }
    w.layerDirtyList.clear();
    std::sort(touchedBodies.begin(), touchedBodies.end(),
              [](const BodySlot* a, const BodySlot* b) { return a->id < b->id; });
    for (BodySlot* bp : touchedBodies) {
        BodySlot& b = *bp;
        if (!b.refilter || !b.body) {
            continue;
        }
        b.refilter = false;
        Unpark(w, b);
        WakeTouching(w, *b.body);
        b.actor.layers = 0;
        b.actor.touch = 0;
        for (auto& info : b.infos) {
            b.actor.layers |= LayerBit(info->layer);
            b.actor.touch |= info->touch;
        }
        w.world->RefreshProxy(*b.body);
        // A sleeping body whose support is filtered away would hang in the air.
        b.body->activate(true);
    }
}

// Most moves leave every scale as it was, and the slot heard of any that did not.
bool Rescaled(ColliderSlot& s) {
    if (!s.scaleDirty) {
        return false;
    }
    if (s.tr->lossyScale() != s.scale) {
        return true;
    }
    s.scaleDirty = false;
    return false;
}

}  // namespace

void MarkLayer(PhysicsState& w, ColliderSlot& s) {
    if (!s.layerDirty) {
        s.layerDirty = true;
        w.layerDirtyList.push_back(&s);
    }
}

void Forget(PhysicsState& w, BodySlot& b) {
    b.tr->RemoveWatch(b);
    Unlist(w.changes.bodies, b.queued, &b);
    b.changed = 0;
}

void Forget(PhysicsState& w, ColliderSlot& s) {
    if (s.watching) {
        s.tr->RemoveWatch(s);
        s.watching = false;
    }
    Unlist(w.changes.colliders, s.queued, &s);
    s.changed = 0;
}

void SyncAll(PhysicsState& w) {
    SyncRecords(w);
    SyncPoses(w);
}

void SyncPoses(PhysicsState& w) {
    for (BodySlot* bp : w.movedBodies) {
        BodySlot& b = *bp;
        if (!b.moved || !b.body) {
            continue;  // rebuilt from its transform since
        }
        b.moved = false;
        btTransform t = TransformPose(*b.tr);
        t.setOrigin(t * ToBt(b.com));
        if (b.kinematic) {
            const btScalar jump =
                (t.getOrigin() - b.body->getWorldTransform().getOrigin()).length();
            if (jump > kTeleportDistance) {
                b.body->setInterpolationWorldTransform(t);
            }
            b.body->setWorldTransform(t);
        } else if (b.carried && b.body->getActivationState() == ISLAND_SLEEPING) {
            // It sleeps on where it now lies, on the ground that moved with it.
            b.body->setWorldTransform(t);
            b.body->setInterpolationWorldTransform(t);
        } else {
            WakeTouching(w, *b.body);
            b.body->setWorldTransform(t);
            b.body->setInterpolationWorldTransform(t);
            b.body->activate(true);
        }
        // A simulated body's box is made again in the step, over its pose and the one ahead.
        if (b.kinematic) {
            w.world->UpdateBoxAhead(*b.body);
        } else {
            w.world->updateSingleAabb(b.body.get());
        }
        b.version = b.tr->version();
    }
    w.movedBodies.clear();
    for (ColliderSlot* sp : w.movedStatics) {
        ColliderSlot& s = *sp;
        if (!s.moved || !s.object) {
            continue;
        }
        s.moved = false;
        s.object->setWorldTransform(ShapePose(*s.collider));
        w.world->UpdateBoxAhead(*s.object);
        s.version = s.tr->version();
    }
    w.movedStatics.clear();
}

void SyncRecords(PhysicsState& w) {
    Compact(w);
    if (w.layers.matrixVersion() != w.matrixVersion) {
        w.matrixVersion = w.layers.matrixVersion();
        for (auto& s : w.colliders) {
            MarkLayer(w, *s);
        }
    }
    // Only what was heard to change; a slot that was not cannot differ from what Bullet has.
    TakeInOrder(w.changes.bodies, w.taken.bodies);
    TakeInOrder(w.changes.colliders, w.taken.colliders);
    for (BodySlot* bp : w.taken.bodies) {
        BodySlot& b = *bp;
        const unsigned what = b.changed;
        b.changed = 0;
        b.queued = false;
        if (what & kPoseChanged) {
            b.seenVersion = b.tr->version();
        }
        if (!b.body) {
            continue;
        }
        Rigidbody& rb = *b.rb;
        const bool fields = (what & kFieldsChanged) != 0;
        const bool rebuild =
            fields && (ClampMass(rb.mass) != b.mass || rb.isKinematic != b.kinematic);
        // Whatever game code changed on a parked body, Bullet must see it from the world; a
        // body that only moved with what holds it stays out.
        const bool carried = (what & kOwnMove) == 0;
        if (b.parked &&
            (rebuild || (b.seenVersion != b.version && !carried) ||
             (fields && (rb.useGravity != b.gravity || rb.drag != b.drag ||
                         rb.angularDrag != b.angularDrag || rb.constraints != b.constraints)))) {
            Unpark(w, b);
        }
        if (b.parked) {
            if (b.seenVersion != b.version) {
                Carry(w, b);
            }
            continue;
        }
        if (rebuild) {
            MarkRebuild(w, b);
            continue;
        }
        if (fields) {
            ApplyProperties(w, b, true);
        }
        if (b.seenVersion != b.version) {
            // Carried only if every move heard before the poses go to Bullet was.
            b.carried = (b.moved ? b.carried : true) && carried;
            b.moved = true;
            w.movedBodies.push_back(&b);
            if (b.scaleDirty) {
                b.scaleDirty = false;  // a rebuild records the new scales
                for (ColliderSlot* s : b.children) {
                    if (s->tr->lossyScale() != s->scale) {
                        MarkRebuild(w, b);
                    }
                }
            }
        }
    }
    for (ColliderSlot* sp : w.taken.colliders) {
        ColliderSlot& s = *sp;
        const unsigned what = s.changed;
        s.changed = 0;
        s.queued = false;
        if (s.dirty) {
            continue;
        }
        Collider& c = *s.collider;
        if ((what & kFieldsChanged) && (c.isTrigger != s.trigger || !(c.Shape() == s.applied))) {
            MarkReplace(w, s);
            continue;
        }
        // Most colliders sit on their body's own object, whose version is known.
        const bool onBody = s.owner && s.tr == s.owner->tr;
        const unsigned long long v = onBody ? s.owner->seenVersion : s.tr->version();
        if (s.owner && ((what & kPartMoved) || v - s.owner->seenVersion != s.relVersion)) {
            MarkReplace(w, s);
            continue;
        }
        if (s.object && v != s.version) {
            if ((!s.owner && (OwnerSlot(c) || s.tr->root() != s.actor.root)) || Rescaled(s)) {
                MarkReplace(w, s);
                continue;
            }
            s.moved = true;
            w.movedStatics.push_back(&s);
        }
    }
    PlacePending(w);
    Refilter(w);
}

void WriteBack(PhysicsState& w) {
    // Only what is in Bullet's world can have moved: a parked body is out of it, asleep since
    // before it left.
    std::vector<BodySlot*>& moving = w.writeBack;
    moving.clear();
    // Every body here was built by the placement, with its slot as its user pointer and
    // Bullet's kinematic flag exactly when the slot is kinematic; a body asleep since the last
    // write-back is passed over by what Bullet's body holds.
    const btAlignedObjectArray<btRigidBody*>& inWorld = w.world->movableBodies();
    for (int i = 0; i < inWorld.size(); ++i) {
        btRigidBody& body = *inWorld[i];
        if (body.isKinematicObject()) {
            continue;
        }
        const bool active = body.isActive();
        if (active || BodyMarks::WasAwake(body)) {
            moving.push_back(static_cast<const ActorInfo*>(body.getUserPointer())->body);
        }
        BodyMarks::SetWasAwake(body, active);
    }
    // In the world's order, as a body written later may move one below it.
    std::sort(moving.begin(), moving.end(),
              [](const BodySlot* x, const BodySlot* y) { return x->index < y->index; });
    for (BodySlot* bp : moving) {
        BodySlot& b = *bp;
        const btTransform& t = b.body->getWorldTransform();
        const btQuaternion q = t.getRotation();
        const btVector3 p = t.getOrigin() - quatRotate(q, ToBt(b.com));
        Transform& tr = *b.tr;
        // The body need not hear of its own pose: the next sync would find it where Bullet
        // has it, and record only the version that it has now seen.
        b.writingBack = true;
        tr.SetPositionAndRotation(FromBt(p), FromBt(q));
        b.writingBack = false;
        b.version = tr.version();
        b.seenVersion = b.version;
    }
}

}  // namespace engine::detail
