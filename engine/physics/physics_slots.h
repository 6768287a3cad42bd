// The physics world's record of each collider and body it holds: what Bullet was given for it
// and what game code last set, so that a step only redoes what changed. Internal to the
// physics units; Bullet types appear here and nowhere outside engine/physics.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "engine/math/vector.h"
#include "engine/object/transform_watch.h"
#include "engine/physics/collider.h"
#include "engine/physics/plane_grid.h"
#include "engine/physics/rigidbody.h"

namespace engine {

class GameObject;
class Transform;

namespace detail {

struct BodySlot;
struct ColliderSlot;

// What may have changed on a slot since the last sync: the component's fields, or its
// transform or one above it.
enum SlotChange : unsigned char {
    kFieldsChanged = 1u << 0,
    kPoseChanged = 1u << 1,
    // A part of a body's compound moved within the body (since its place there was recorded).
    kPartMoved = 1u << 2,
    // The body's own transform was written or a scale changed, not only one above it.
    kOwnMove = 1u << 3,
};

// Slots heard to have changed since the last sync, in the order heard; each slot once.
struct ChangeQueue {
    std::vector<BodySlot*> bodies;
    std::vector<ColliderSlot*> colliders;
};

// User pointer of every Bullet shape made here: which collider it stands for and the layer
// filter of that collider, read by the per-child pair filter of compound bodies.
struct ShapeInfo {
    ColliderSlot* slot = nullptr;
    int layer = 0;
    std::uint32_t touch = 0;  // layers this collider's layer touches
};

// User pointer of every Bullet collision object made here.
struct ActorInfo {
    ColliderSlot* single = nullptr;  // static or trigger collider with its own object
    BodySlot* body = nullptr;        // a rigid body holding its colliders
    BodySlot* owner = nullptr;       // the body it moves with; pairs within one body are skipped
    std::uint32_t layers = 0;        // layers of its colliders
    std::uint32_t touch = 0;         // layers those touch
    // Bodiless colliders: the root of their hierarchy. Parts of one such assembly (a hole's
    // rim, pipe and triggers) never pair with each other.
    const Transform* root = nullptr;
    bool dynamic = false;
    bool trigger = false;
};

// Adds what changed of a slot to its marks and lists the slot in its queue, once until the
// next sync takes the queue.
template <class Slot>
void QueueChange(Slot& slot, std::vector<Slot*>& queue, unsigned what) {
    slot.changed |= what;
    if (!slot.queued) {
        slot.queued = true;
        queue.push_back(&slot);
    }
}

struct ColliderSlot final : TransformWatch {
    void TransformChanged(const Transform& origin, bool rescaled) override;
    void Queue(unsigned what) { QueueChange(*this, changes->colliders, what); }

    ChangeQueue* changes = nullptr;
    unsigned char changed = 0;  // SlotChange bits
    bool queued = false;        // listed in `changes`
    bool watching = true;       // on its transform's watches
    // With the fields above, what hearing of a change reads: a part of a body hears every
    // move of the body and acts on none.
    BodySlot* owner = nullptr;
    // Own Bullet object, for static and trigger colliders; the shape outlives the object.
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btCollisionObject> object;
    Collider* collider = nullptr;
    Transform* tr = nullptr;            // the collider's transform
    unsigned long long version = 0;     // transform version
    unsigned long long relVersion = 0;  // transform version relative to the owner's
    bool dirty = true;                  // to be placed (again)
    bool toPlace = false;               // listed in the world's `toPlace`
    bool trigger = false;               // what Bullet was last given
    bool layerDirty = false;
    bool moved = false;
    // A scale at or above it may have changed since `scale` was recorded.
    bool scaleDirty = true;
    // What Bullet was last given, to notice changes made by game code.
    ColliderShape applied;
    int layer = 0;
    Vector3 scale{1, 1, 1};
    std::uint64_t id = 0;
    size_t index = 0;  // position in the world's list
    ActorInfo actor;
    ShapeInfo info;
};

struct BodySlot final : TransformWatch {
    BodySlot() = default;
    // The body goes before the shapes it points to, declared after it.
    ~BodySlot() { body.reset(); }

    void TransformChanged(const Transform& origin, bool rescaled) override {
        if (writingBack) {
            return;  // the write-back records the pose it gives
        }
        scaleDirty = scaleDirty || rescaled;
        Queue(&origin == tr || rescaled ? kPoseChanged | kOwnMove : kPoseChanged);
    }
    void Queue(unsigned what) { QueueChange(*this, changes->bodies, what); }

    ChangeQueue* changes = nullptr;
    unsigned char changed = 0;  // SlotChange bits
    bool queued = false;        // listed in `changes`
    bool writingBack = false;   // its transform is being given Bullet's pose
    // Read with the body by the resting pass, which looks at no more of a body that stays.
    bool kinematic = false;
    bool dirty = true;
    bool moved = false;
    // Its move was only with a transform above it, as what it rests on moved too.
    bool carried = false;
    bool refilter = false;
    // Out of Bullet's world, at rest, filed in the grid under these cells.
    bool parked = false;
    // First what a sync and the write-back read of a body, together.
    Rigidbody* rb = nullptr;
    Transform* tr = nullptr;
    std::unique_ptr<btRigidBody> body;
    // Colliders of the body with a Bullet object of their own (triggers): they keep it in the
    // world.
    int ownObjects = 0;
    std::vector<ColliderSlot*> children;  // solid colliders in the body, by id
    unsigned long long version = 0;       // transform version Bullet's pose stands for
    unsigned long long seenVersion =
        0;  // transform version at the last sync that heard of a change
    // Applied values.
    float mass = 0.0f;
    float drag = -1.0f;
    float angularDrag = -1.0f;
    int constraints = -1;
    bool gravity = true;
    bool toBuild = false;  // listed in the world's `toBuild`
    // A scale above a part may have changed since the parts' scales were compared.
    bool scaleDirty = false;
    PlaneGrid<BodySlot*>::Range cells;  // where it is filed while parked
    Vector3 com{};                      // centre of mass in the transform's frame
    std::uint64_t id = 0;
    size_t index = 0;
    std::vector<ColliderSlot*> attached;  // every collider whose owner this is
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<ShapeInfo>> infos;  // parallel to the compound's children
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btCollisionShape> empty;
    ActorInfo actor;
    // Forces given before the body was built; applied when it is.
    Vector3 pendingForce{};
};

// What the per-step passes keep of a body on its Bullet body, next to the activation state and
// user pointer they read there anyway: most bodies in the world lie still, and those are passed
// over without their slot being read.
struct BodyMarks {
    // Steps in a row asleep and out of everything's reach.
    static int RestSteps(const btRigidBody& b) { return b.getUserIndex(); }
    static void SetRestSteps(btRigidBody& b, int n) {
        if (b.getUserIndex() != n) {
            b.setUserIndex(n);
        }
    }
    // Awake at the last write-back.
    static bool WasAwake(const btRigidBody& b) { return b.getUserIndex2() == 1; }
    static void SetWasAwake(btRigidBody& b, bool awake) {
        if (b.getUserIndex2() != static_cast<int>(awake)) {
            b.setUserIndex2(static_cast<int>(awake));
        }
    }
};

// The physics units' way to the world's private state inside the components.
struct SlotAccess {
    static ColliderSlot* Of(const Collider& c) { return c.slot_; }
    static BodySlot* Of(const Rigidbody& rb) { return rb.slot_; }
    // Velocities a body keeps while it is out of the simulation.
    static Vector3 StoredVelocity(const Rigidbody& rb) { return rb.velocity_; }
    static Vector3 StoredAngularVelocity(const Rigidbody& rb) { return rb.angularVelocity_; }
};

// The collider a Bullet object (and child shape, for compounds; -1 when unknown) stands for.
ColliderSlot* ResolveSlot(const btCollisionObject* obj, int childIndex);

// The object of the collider's body when that is another object (it hears the callbacks too),
// else null.
GameObject* BodyObject(const ColliderSlot& s);

}  // namespace detail
}  // namespace engine
