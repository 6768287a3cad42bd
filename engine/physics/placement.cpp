/*
 * Turns marked slots into Bullet objects. MarkReplace and MarkRebuild only list a slot;
 * PlacePending works through the lists later, colliders before bodies, since placing a collider
 * can mark its body. A trigger, or a collider without a body, gets a collision object of its own,
 * while a solid collider under a body joins its children, from which BuildBody makes one
 * btRigidBody. The slots own these objects and the world holds plain pointers to them, so an
 * object must leave the world before it is freed.
 */
#include "engine/physics/placement.h"

#include <algorithm>
#include <cmath>

#include <BulletCollision/CollisionShapes/btEmptyShape.h>

#include "engine/object/game_object.h"
#include "engine/physics/bullet_convert.h"
#include "engine/physics/collision_shapes.h"
#include "engine/physics/layers.h"
#include "engine/physics/resting_bodies.h"
#include "engine/physics/slot_lists.h"

namespace engine::detail {

namespace {

// Keeps dynamic bodies off mass 0, which Bullet takes to mean a body that cannot be moved.
constexpr float kMinMass = 1e-4f;
constexpr float kFriction = 0.6f;
// Below these speeds for two seconds a body falls asleep (world units and radians per second).
constexpr float kLinearSleep = 0.3f;
constexpr float kAngularSleep = 0.3f;

// Bullet multiplies velocity by (1 - damping) to the power dt, so a damping of 1 - e^-drag gives a
// decay of e^(-drag * dt), whatever the step length. Drag 1 becomes about 0.632, and a speed of 10
// falls to about 3.68 in one second. Negative, NaN and infinite drags count as none.
float DragToDamping(float drag) {
    if (!std::isfinite(drag) || drag <= 0.0f) {
        return 0.0f;
    }
    return std::clamp(1.0f - std::exp(-drag), 0.0f, 1.0f);
}

// Notes what is being placed, as the state later changes are compared with. The owner must be set
// before, since relVersion depends on it.
void RecordApplied(ColliderSlot& s) {
    Collider& c = *s.collider;
    s.applied = c.Shape();
    s.trigger = c.isTrigger;
    s.layer = c.gameObject().layer();
    s.version = c.transform().version();
    // Counts the part's version from its body's: 12 against 9 gives 3, which stays 3 while both
    // rise together, so a move within the body can be told from a move of the body.
    s.relVersion = s.owner ? s.version - s.owner->rb->transform().version() : s.version;
    s.scale = c.transform().lossyScale();
    // A NaN scale never equals itself: it is compared again at every move.
    s.scaleDirty = !(s.scale == s.scale);
    s.layerDirty = false;
    s.moved = false;
    s.changed &= ~kPartMoved;  // its place in the body is recorded now
    // A shape holding a NaN never equals itself: every sync replaces it again.
    if (!(s.applied == s.applied)) {
        s.Queue(kFieldsChanged);
    }
}

// Reads the layer and owner from the slot, so RecordApplied must have run before.
void CreateOwnActor(PhysicsState& w, ColliderSlot& s) {
    Collider& c = *s.collider;
    s.shape = MakeShape(c.Shape().Scaled(c.transform().lossyScale()));
    s.info = {&s, s.layer, w.layers.CollisionMask(s.layer)};
    // Bullet stores user pointers as bare addresses. The info and the actor are members of the
    // slot, which stays at one address, so the pointers hold as long as the shape and the object
    // do.
    s.shape->setUserPointer(&s.info);
    s.actor = {};
    s.actor.single = &s;
    s.actor.owner = s.owner;
    s.actor.root = s.owner ? nullptr : s.tr->root();
    s.actor.layers = LayerBit(s.layer);
    s.actor.touch = s.info.touch;
    s.actor.trigger = c.isTrigger;
    if (c.isTrigger) {
        // Its overlaps are decided in the collision pass; it needs no pair cache of its own.
        auto ghost = std::make_unique<btCollisionObject>();
        ghost->setCollisionFlags(ghost->getCollisionFlags() |
                                 btCollisionObject::CF_NO_CONTACT_RESPONSE);
        // Triggers must stay awake so that their pairs are tested against sleeping bodies.
        ghost->setActivationState(DISABLE_DEACTIVATION);
        s.object = std::move(ghost);
    } else {
        s.object = std::make_unique<btCollisionObject>();
        s.object->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
        s.object->setFriction(kFriction);
        // As Bullet does for its own static bodies: asleep, so that pairs with sleeping
        // bodies are not tested every step.
        s.object->setActivationState(ISLAND_SLEEPING);
    }
    s.object->setCollisionShape(s.shape.get());
    s.object->setWorldTransform(ShapePose(c));
    s.object->setUserPointer(&s.actor);
    // Group and mask let everything through: with the overlap filter callback set by PhysicsState,
    // Bullet asks that callback instead.
    w.world->addCollisionObject(s.object.get(), btBroadphaseProxy::DefaultFilter,
                                btBroadphaseProxy::AllFilter);
}

// A solid part on its body's own transform moves and scales only with the body, whose slot
// hears that: the part's own watch would hear nothing it acts on, at every move of the body.
void WatchIfHeard(ColliderSlot& s) {
    // A set object marks a trigger or a static, so this has to be called after CreateOwnActor.
    const bool heard = !s.owner || s.object || s.tr != s.owner->tr;
    if (heard && !s.watching) {
        s.tr->AddWatch(s);
    } else if (!heard && s.watching) {
        s.tr->RemoveWatch(s);
    }
    s.watching = heard;
}

// Places a slot from scratch, whether or not it was placed before. The order matters: Unplace
// clears the old owner and actor, the new owner is found, RecordApplied counts versions from it,
// and CreateOwnActor uses the recorded layer.
void Place(PhysicsState& w, ColliderSlot& s) {
    Unplace(w, s);
    Collider& c = *s.collider;
    s.owner = OwnerSlot(c);
    if (s.owner) {
        s.owner->attached.push_back(&s);
    }
    RecordApplied(s);
    if (c.isTrigger || !s.owner) {
        CreateOwnActor(w, s);
        if (s.owner) {
            // Counts the triggers under a body, which have objects of their own; Unplace takes the
            // count back.
            ++s.owner->ownObjects;
        }
    } else {
        // Children stay sorted by id, so the order in which parts are placed does not change the
        // order of the body's shapes: id 5 goes between 3 and 9.
        auto& ch = s.owner->children;
        ch.insert(std::upper_bound(
                      ch.begin(), ch.end(), &s,
                      [](const ColliderSlot* x, const ColliderSlot* y) { return x->id < y->id; }),
                  &s);
        MarkRebuild(w, *s.owner);
    }
    WatchIfHeard(s);
    s.dirty = false;
}

// Replaces the slot's btRigidBody with one made from its present children. Bullet puts a body's
// origin at its centre of mass, which need not be the transform's origin; b.com keeps the offset
// between them, in the transform's frame. Motion and the count of steps at rest are carried over
// from the old body.
void BuildBody(PhysicsState& w, BodySlot& b) {
    Rigidbody& rb = *b.rb;
    btVector3 lin = ToBt(SlotAccess::StoredVelocity(rb));
    btVector3 ang = ToBt(SlotAccess::StoredAngularVelocity(rb));
    // The motion of a live body wins over the stored velocities, and must be read before
    // DestroyBody frees it.
    if (b.body) {
        lin = b.body->getLinearVelocity();
        ang = b.body->getAngularVelocity();
    }
    // A rebuilt body goes on counting its steps at rest where the old one stood.
    const int restSteps = b.body ? BodyMarks::RestSteps(*b.body) : 0;
    DestroyBody(w, b);

    const btTransform frame = TransformPose(rb.transform());
    const btTransform toFrame = frame.inverse();
    struct Child {
        ColliderSlot* slot;
        ColliderShape shape;  // scaled
        btTransform local;    // in the transform's frame
    };
    std::vector<Child> kids;
    kids.reserve(b.children.size());
    float totalVolume = 0.0f;
    btVector3 weighted(0, 0, 0);
    for (ColliderSlot* s : b.children) {
        Collider& c = *s->collider;
        Child k{s, c.Shape().Scaled(c.transform().lossyScale()), toFrame * ShapePose(c)};
        // Volume serves as weight, as if all parts were equally dense. The floor keeps flat or
        // empty shapes from making the sum zero; a body made only of those gets the plain mean of
        // their centres.
        const float v = std::max(Volume(k.shape), 1e-9f);
        totalVolume += v;
        weighted += k.local.getOrigin() * v;
        kids.push_back(k);
        RecordApplied(*s);
    }
    // Volume 1 at x = 0 and volume 3 at x = 4 put the centre at x = 3.
    const btVector3 com = kids.empty() ? btVector3(0, 0, 0) : weighted / totalVolume;
    b.com = FromBt(com);

    btCollisionShape* shape = nullptr;
    b.actor = {};
    b.actor.body = &b;
    b.actor.owner = &b;
    b.actor.dynamic = !rb.isKinematic;
    for (const Child& k : kids) {
        auto s = MakeShape(k.shape);
        auto info = std::make_unique<ShapeInfo>();
        info->slot = k.slot;
        info->layer = k.slot->layer;
        info->touch = w.layers.CollisionMask(k.slot->layer);
        s->setUserPointer(info.get());
        // The actor carries the union of its parts' layers and masks, while each ShapeInfo keeps
        // those of its one part.
        b.actor.layers |= LayerBit(info->layer);
        b.actor.touch |= info->touch;
        // Shapes are added in the order of kids, so one index fits both lists when the compound is
        // filled.
        b.shapes.push_back(std::move(s));
        b.infos.push_back(std::move(info));
    }
    // For a unit quaternion, w is the cosine of half the angle, so 1 and -1 both mean no rotation.
    // A single unturned part sits exactly at the centre of mass and can be the body's shape
    // itself; one turned by 90 degrees has w near 0.707 and needs a compound.
    const bool straight =
        kids.size() == 1 && std::abs(std::abs(kids[0].local.getRotation().w()) - 1.0f) < 1e-6f;
    if (kids.empty()) {
        // Bullet needs a shape for every rigid body, even one without solid parts; this one
        // collides with nothing.
        b.empty = std::make_unique<btEmptyShape>();
        shape = b.empty.get();
    } else if (straight) {
        shape = b.shapes[0].get();
    } else {
        b.compound = std::make_unique<btCompoundShape>(true, static_cast<int>(kids.size()));
        btTransform shift;
        shift.setIdentity();
        // Moves the parts so that the centre of mass becomes the origin: with the centre at x = 3,
        // a part at x = 4 ends up at x = 1.
        shift.setOrigin(-com);
        for (size_t i = 0; i < kids.size(); ++i) {
            b.compound->addChildShape(shift * kids[i].local, b.shapes[i].get());
        }
        shape = b.compound.get();
    }

    b.mass = ClampMass(rb.mass);
    b.kinematic = rb.isKinematic;
    // A kinematic body goes to Bullet with mass 0, so that forces and contacts do not move it,
    // while b.mass keeps the real value.
    const float mass = b.kinematic ? 0.0f : b.mass;
    btVector3 inertia(0, 0, 0);
    if (!b.kinematic) {
        if (kids.empty()) {
            // An empty shape has no inertia to offer, and zero would leave the body unable to turn
            // under a torque.
            inertia = btVector3(mass, mass, mass);
        } else {
            shape->calculateLocalInertia(mass, inertia);
        }
    }
    btTransform start = frame;
    start.setOrigin(frame * com);
    btRigidBody::btRigidBodyConstructionInfo ci(mass, nullptr, shape, inertia);
    ci.m_startWorldTransform = start;
    ci.m_friction = b.kinematic ? 0.0f : kFriction;
    ci.m_restitution = 0.0f;
    ci.m_linearSleepingThreshold = kLinearSleep;
    ci.m_angularSleepingThreshold = kAngularSleep;
    b.body = std::make_unique<btRigidBody>(ci);
    b.body->setUserPointer(&b.actor);
    BodyMarks::SetRestSteps(*b.body, restSteps);
    BodyMarks::SetWasAwake(*b.body, true);
    if (b.kinematic) {
        b.body->setCollisionFlags(b.body->getCollisionFlags() |
                                  btCollisionObject::CF_KINEMATIC_OBJECT);
        // Asleep, a kinematic body would stop following its object.
        b.body->setActivationState(DISABLE_DEACTIVATION);
    }
    b.gravity = !rb.useGravity;  // forces ApplyProperties to set it
    // Like the flipped gravity flag, these make the comparisons in ApplyProperties see a
    // difference, so that drag and constraints reach the new body.
    b.drag = b.angularDrag = -1.0f;
    b.constraints = -1;
    // Comes before addRigidBody, which gives the body world gravity unless the flag set here
    // forbids it.
    ApplyProperties(w, b, /*added=*/false);
    w.world->addRigidBody(b.body.get(), btBroadphaseProxy::DefaultFilter,
                          btBroadphaseProxy::AllFilter);
    if (!rb.useGravity) {
        b.body->setGravity(btVector3(0, 0, 0));
    }
    if (!b.kinematic) {
        b.body->setLinearVelocity(lin);
        b.body->setAngularVelocity(ang);
        // A force that arrived before the body existed acts in the next step and is used once; for
        // a kinematic body it goes on waiting.
        if (b.pendingForce.SqrMagnitude() > 0.0f) {
            b.body->applyCentralForce(ToBt(b.pendingForce));
            b.pendingForce = {};
        }
    }
    b.version = rb.transform().version();
    // A NaN scale never equals itself: its part is compared again at every move.
    b.scaleDirty = false;
    for (ColliderSlot* s : b.children) {
        s->relVersion = s->version - b.version;
        b.scaleDirty = b.scaleDirty || !(s->scale == s->scale);
    }
    b.dirty = false;
    b.moved = false;
    b.refilter = false;
}

}  // namespace

// NaN and infinity become 1, while zero and negative masses become 0.0001.
float ClampMass(float m) {
    return std::isfinite(m) ? std::max(m, kMinMass) : 1.0f;
}

// Climbs from the collider's own object towards the root and takes the first Rigidbody that has a
// slot. One without a slot is passed over, so the collider joins a body further up, or becomes
// static if there is none.
BodySlot* OwnerSlot(const Collider& c) {
    for (const Transform* t = &c.transform(); t; t = t->parent()) {
        for (const auto& comp : t->gameObject().components()) {
            if (auto* rb = dynamic_cast<Rigidbody*>(comp.get())) {
                if (BodySlot* slot = SlotAccess::Of(*rb)) {
                    return slot;
                }
            }
        }
    }
    return nullptr;
}

// The same climb as OwnerSlot, but it asks whether the Rigidbody is active and enabled, so the
// answer does not depend on slots.
Rigidbody* FindBody(const Collider& c) {
    for (const Transform* t = &c.transform(); t; t = t->parent()) {
        for (const auto& comp : t->gameObject().components()) {
            if (auto* rb = dynamic_cast<Rigidbody*>(comp.get())) {
                if (rb->isActiveAndEnabled()) {
                    return rb;
                }
            }
        }
    }
    return nullptr;
}

// The object goes before the shape it points to. A solid part of a body has neither, and nothing
// happens.
void DestroyOwnActor(PhysicsState& w, ColliderSlot& s) {
    if (s.object) {
        w.world->removeCollisionObject(s.object.get());
        s.object.reset();
    }
    s.shape.reset();
}

void DestroyBody(PhysicsState& w, BodySlot& b) {
    // A parked body has already left Bullet's world, so it is dropped from the parked records
    // instead.
    if (b.parked) {
        ForgetParked(w, b);
        b.body.reset();
    } else if (b.body) {
        w.world->removeRigidBody(b.body.get());
        b.body.reset();
    }
    // Freed only after the body that uses them, and the compound before the shapes it points to.
    b.compound.reset();
    b.shapes.clear();
    b.infos.clear();
    b.empty.reset();
}

void MarkReplace(PhysicsState& w, ColliderSlot& s) {
    // dirty says that work is due, toPlace that the slot is already listed, so repeated marks list
    // it once. MarkRebuild does the same for bodies.
    s.dirty = true;
    if (!s.toPlace) {
        s.toPlace = true;
        w.toPlace.push_back(&s);
    }
}

void MarkRebuild(PhysicsState& w, BodySlot& b) {
    b.dirty = true;
    if (!b.toBuild) {
        b.toBuild = true;
        w.toBuild.push_back(&b);
    }
}

// Frees the slot, after which no pointer to it may be used. Its entry stays null, so the indices
// of the other slots hold until Compact; the gap keeps the lowest freed index, so freeing 7 and
// then 4 leaves 4.
void Discard(PhysicsState& w, ColliderSlot& s) {
    Unlist(w.toPlace, s.toPlace, &s);
    w.colliderGap = std::min(w.colliderGap, s.index);
    w.colliders[s.index].reset();
}

void Discard(PhysicsState& w, BodySlot& b) {
    Unlist(w.toBuild, b.toBuild, &b);
    w.bodyGap = std::min(w.bodyGap, b.index);
    w.bodies[b.index].reset();
}

void Unplace(PhysicsState& w, ColliderSlot& s) {
    // Must come before DestroyOwnActor, which resets the object that shows the slot was counted.
    if (s.owner && s.object) {
        --s.owner->ownObjects;
    }
    DestroyOwnActor(w, s);
    if (BodySlot* owner = s.owner) {
        auto& ch = owner->children;
        auto it = std::find(ch.begin(), ch.end(), &s);
        if (it != ch.end()) {
            ch.erase(it);
            MarkRebuild(w, *owner);
            // The body's shapes stay until it is rebuilt; they must not name this slot.
            for (auto& info : owner->infos) {
                if (info->slot == &s) {
                    info->slot = nullptr;
                }
            }
        }
        // attached lists triggers as well as solid parts, so the slot is taken out even when it
        // was not among the children.
        auto& at = owner->attached;
        at.erase(std::remove(at.begin(), at.end(), &s), at.end());
        s.owner = nullptr;
    }
}

// Sets only what differs from the values last applied, so an unchanged body is not woken. With
// added false the body is not in the world yet: it gets its gravity when it is added, and it needs
// no waking.
void ApplyProperties(PhysicsState& w, BodySlot& b, bool added) {
    Rigidbody& rb = *b.rb;
    btRigidBody& body = *b.body;
    if (rb.useGravity != b.gravity) {
        b.gravity = rb.useGravity;
        if (b.gravity) {
            body.setFlags(body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
            if (added) {
                body.setGravity(w.world->getGravity());
            }
        } else {
            body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
            body.setGravity(btVector3(0, 0, 0));
        }
        if (added) {
            body.activate(true);
        }
    }
    if (rb.drag != b.drag || rb.angularDrag != b.angularDrag) {
        b.drag = rb.drag;
        b.angularDrag = rb.angularDrag;
        body.setDamping(DragToDamping(rb.drag), DragToDamping(rb.angularDrag));
        // A NaN drag never equals what was applied: every sync applies it again.
        if (std::isnan(b.drag) || std::isnan(b.angularDrag)) {
            b.Queue(kFieldsChanged);
        }
    }
    if (rb.constraints != b.constraints) {
        b.constraints = rb.constraints;
        const int c = rb.constraints;
        // A factor of 0 stops motion along its axis: freezing only Y gives (1, 0, 1). The angular
        // factor does the same for turning.
        body.setLinearFactor(btVector3((c & kFreezePositionX) ? 0 : 1,
                                       (c & kFreezePositionY) ? 0 : 1,
                                       (c & kFreezePositionZ) ? 0 : 1));
        body.setAngularFactor(btVector3((c & kFreezeRotationX) ? 0 : 1,
                                        (c & kFreezeRotationY) ? 0 : 1,
                                        (c & kFreezeRotationZ) ? 0 : 1));
        if (added) {
            body.activate(true);
        }
    }
}

// Removes the null entries that Discard left, so that each index matches its slot's place again.
void Compact(PhysicsState& w) {
    CloseGaps(w.colliders, w.colliderGap);
    CloseGaps(w.bodies, w.bodyGap);
}

void PlacePending(PhysicsState& w) {
    Compact(w);
    // Placing a collider may mark its body for a rebuild, never another collider.
    TakeInOrder(w.toPlace, w.placing);
    for (ColliderSlot* s : w.placing) {
        // Cleared before the slot is placed, so that a mark made from here on lists it anew.
        s->toPlace = false;
        // A slot can be listed although its work is done, so dirty decides.
        if (s->dirty) {
            Place(w, *s);
        }
    }
    // Taken only now, so that bodies marked by the placements above are rebuilt in the same call,
    // once each, however many of their parts changed.
    TakeInOrder(w.toBuild, w.building);
    for (BodySlot* b : w.building) {
        b->toBuild = false;
        if (b->dirty) {
            BuildBody(w, *b);
        }
    }
}

}  // namespace engine::detail
