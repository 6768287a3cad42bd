#include "engine/physics/physics_world.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btGhostObject.h>
#include <BulletCollision/CollisionShapes/btEmptyShape.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <btBulletDynamicsCommon.h>

#include "engine/object/game_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/layers.h"
#include "engine/physics/rigidbody.h"

namespace engine {

namespace detail {

struct BodySlot;
struct ColliderSlot;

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

struct ColliderSlot {
    Collider* collider = nullptr;
    Transform* tr = nullptr;  // the collider's transform, read every step
    std::uint64_t id = 0;
    size_t index = 0;  // position in the world's list
    BodySlot* owner = nullptr;
    bool dirty = true;  // to be placed (again)
    bool layerDirty = false;
    bool moved = false;
    // Own Bullet object, for static and trigger colliders.
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btCollisionObject> object;
    ActorInfo actor;
    ShapeInfo info;
    // What Bullet was last given, to notice changes made by game code.
    ColliderShape applied;
    bool trigger = false;
    int layer = 0;
    unsigned long long version = 0;     // transform version
    unsigned long long relVersion = 0;  // transform version relative to the owner's
    Vector3 scale{1, 1, 1};
};

struct BodySlot {
    Rigidbody* rb = nullptr;
    Transform* tr = nullptr;
    std::uint64_t id = 0;
    size_t index = 0;
    std::vector<ColliderSlot*> children;  // solid colliders in the body, by id
    std::vector<ColliderSlot*> attached;  // every collider whose owner this is
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<ShapeInfo>> infos;  // parallel to the compound's children
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btCollisionShape> empty;
    std::unique_ptr<btRigidBody> body;
    ActorInfo actor;
    bool dirty = true;
    bool moved = false;
    bool refilter = false;
    bool awake = false;  // awake at the last write-back
    Vector3 com{};       // centre of mass in the transform's frame
    // Applied values.
    float mass = 0.0f;
    bool kinematic = false;
    bool gravity = true;
    float drag = -1.0f;
    float angularDrag = -1.0f;
    int constraints = -1;
    unsigned long long version = 0;      // transform version Bullet's pose stands for
    unsigned long long seenVersion = 0;  // transform version at this sync
    // Forces given before the body was built; applied when it is.
    Vector3 pendingForce{};
};

}  // namespace detail

using detail::ActorInfo;
using detail::BodySlot;
using detail::ColliderSlot;
using detail::ShapeInfo;

namespace {

constexpr float kMinExtent = 1e-3f;
constexpr float kDefaultMargin = 0.04f;
constexpr float kMinMass = 1e-4f;
constexpr float kFriction = 0.6f;
// Below these speeds for two seconds a body falls asleep (world units and radians per second).
constexpr float kLinearSleep = 0.3f;
constexpr float kAngularSleep = 0.3f;
// A kinematic body that jumps farther than this in one step was placed, not moved: it carries
// no velocity into what it touches.
constexpr float kTeleportDistance = 10.0f;
// Casts are shortened to this length; the arena is far smaller and Bullet loses precision
// over longer sweeps.
constexpr float kMaxCastDistance = 10000.0f;

btVector3 ToBt(Vector3 v) {
    return {v.x, v.y, v.z};
}
Vector3 FromBt(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
btQuaternion ToBt(Quaternion q) {
    return {q.x, q.y, q.z, q.w};
}
Quaternion FromBt(const btQuaternion& q) {
    return {q.x(), q.y(), q.z(), q.w()};
}
// Bit of a layer; objects on a layer outside the table touch nothing.
std::uint32_t LayerBit(int layer) {
    return (layer >= 0 && layer < LayerTable::kCount) ? 1u << layer : 0u;
}

bool Finite(Vector3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
bool Finite(Quaternion q) {
    return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}

// World pose of a collider's shape.
btTransform ShapePose(const Collider& c) {
    const Transform& t = c.transform();
    btTransform out;
    const Vector3 p = t.TransformPoint(c.center);
    const Quaternion q = t.rotation();
    out.setOrigin(Finite(p) ? ToBt(p) : btVector3(0, 0, 0));
    out.setRotation(Finite(q) ? ToBt(q) : btQuaternion::getIdentity());
    return out;
}

btTransform TransformPose(const Transform& t) {
    btTransform out;
    const Vector3 p = t.position();
    const Quaternion q = t.rotation();
    out.setOrigin(Finite(p) ? ToBt(p) : btVector3(0, 0, 0));
    out.setRotation(Finite(q) ? ToBt(q) : btQuaternion::getIdentity());
    return out;
}

// Keeps a convex shape's rounding margin inside small shapes.
template <class S>
void FitMargin(S& shape, float smallestHalfExtent) {
    shape.setMargin(std::min(kDefaultMargin, 0.25f * smallestHalfExtent));
}

// `s` is already scaled to world units.
std::unique_ptr<btCollisionShape> MakeShape(const ColliderShape& s) {
    switch (s.kind) {
        case ColliderShape::Kind::Box: {
            const btVector3 he(std::max(s.size.x * 0.5f, kMinExtent),
                               std::max(s.size.y * 0.5f, kMinExtent),
                               std::max(s.size.z * 0.5f, kMinExtent));
            auto box = std::make_unique<btBoxShape>(he);
            FitMargin(*box, he[he.minAxis()]);
            return box;
        }
        case ColliderShape::Kind::Sphere:
            return std::make_unique<btSphereShape>(std::max(s.radius, kMinExtent));
        case ColliderShape::Kind::Capsule: {
            const float r = std::max(s.radius, kMinExtent);
            const float straight = std::max(0.0f, s.height - 2.0f * r);
            if (s.axis == 0) {
                return std::make_unique<btCapsuleShapeX>(r, straight);
            }
            if (s.axis == 2) {
                return std::make_unique<btCapsuleShapeZ>(r, straight);
            }
            return std::make_unique<btCapsuleShape>(r, straight);
        }
        case ColliderShape::Kind::Cylinder: {
            const float r = std::max(s.radius, kMinExtent);
            const float h = std::max(s.height * 0.5f, kMinExtent);
            auto cyl = std::make_unique<btCylinderShape>(btVector3(r, h, r));
            FitMargin(*cyl, std::min(r, h));
            return cyl;
        }
    }
    return std::make_unique<btSphereShape>(kMinExtent);
}

float Volume(const ColliderShape& s) {
    constexpr float kPi = 3.14159265f;
    switch (s.kind) {
        case ColliderShape::Kind::Box:
            return s.size.x * s.size.y * s.size.z;
        case ColliderShape::Kind::Sphere:
            return 4.0f / 3.0f * kPi * s.radius * s.radius * s.radius;
        case ColliderShape::Kind::Capsule: {
            const float straight = std::max(0.0f, s.height - 2.0f * s.radius);
            return kPi * s.radius * s.radius * (straight + 4.0f / 3.0f * s.radius);
        }
        case ColliderShape::Kind::Cylinder:
            return kPi * s.radius * s.radius * s.height;
    }
    return 0.0f;
}

float DragToDamping(float drag) {
    if (!std::isfinite(drag) || drag <= 0.0f) {
        return 0.0f;
    }
    return std::clamp(1.0f - std::exp(-drag), 0.0f, 1.0f);
}

float ClampMass(float m) {
    return std::isfinite(m) ? std::max(m, kMinMass) : 1.0f;
}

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

// Broadphase filter: the layer matrix, no pairs inside one body or one bodiless assembly, no
// solid pairs without a dynamic body, and no pairs of a trigger with static geometry.
struct LayerFilter final : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        const auto* o0 = static_cast<const btCollisionObject*>(p0->m_clientObject);
        const auto* o1 = static_cast<const btCollisionObject*>(p1->m_clientObject);
        const auto* a = static_cast<const ActorInfo*>(o0->getUserPointer());
        const auto* b = static_cast<const ActorInfo*>(o1->getUserPointer());
        if (!a || !b) {
            return true;
        }
        if (a->owner ? a->owner == b->owner : (!b->owner && a->root == b->root)) {
            return false;
        }
        if (a->trigger || b->trigger) {
            // A trigger reports bodies (dynamic or kinematic) and other triggers, never static
            // geometry: that would only cost narrowphase tests against the ground and walls.
            if (!a->owner && !b->owner && !(a->trigger && b->trigger)) {
                return false;
            }
        } else if (!a->dynamic && !b->dynamic) {
            return false;
        }
        return (a->touch & b->layers) != 0;
    }
};

// Per-child filter inside compound bodies, where colliders of one body may sit on different
// layers. Shapes without our info (query probes) pass.
bool ChildShapesTouch(const btCollisionShape* s0, const btCollisionShape* s1) {
    const auto* i0 = static_cast<const ShapeInfo*>(s0->getUserPointer());
    const auto* i1 = static_cast<const ShapeInfo*>(s1->getUserPointer());
    if (!i0 || !i1) {
        return true;
    }
    return (i0->touch & LayerBit(i1->layer)) != 0;
}

struct PairKey {
    std::uint64_t a = 0;
    std::uint64_t b = 0;
    bool operator==(const PairKey&) const = default;
    bool operator<(const PairKey& o) const { return a != o.a ? a < o.a : b < o.b; }
};

// Two overlapping colliders, at least one a trigger; a has the lower id. A collider leaves the
// list of pairs when it leaves the world, which happens before it can be freed.
struct Pair {
    PairKey key;
    Collider* ca = nullptr;
    Collider* cb = nullptr;
};

enum class TriggerEvent { Enter, Stay, Exit };

struct QueuedEvent {
    TriggerEvent event = TriggerEvent::Stay;
    PairKey key;
    // Enter and stay: the pair is still listed when delivered, so these are alive.
    Collider* a = nullptr;
    Collider* b = nullptr;
    // Exit: the pair is gone, so life is checked through references.
    ObjectRef<Collider> refA;
    ObjectRef<Collider> refB;
    ObjectRef<GameObject> bodyA;
    ObjectRef<GameObject> bodyB;
};

}  // namespace

struct PhysicsWorld::Impl {
    explicit Impl(const LayerTable& l) : layers(l) {
        config = std::make_unique<btDefaultCollisionConfiguration>();
        dispatcher = std::make_unique<btCollisionDispatcher>(config.get());
        broadphase = std::make_unique<btDbvtBroadphase>();
        solver = std::make_unique<btSequentialImpulseConstraintSolver>();
        world = std::make_unique<btDiscreteDynamicsWorld>(dispatcher.get(), broadphase.get(),
                                                          solver.get(), config.get());
        world->setGravity(btVector3(0, -9.81f, 0));
        // Sleeping bodies and still statics keep their boxes; moved statics are updated
        // one by one.
        world->setForceUpdateAllAabbs(false);
        btOverlappingPairCache* cache = broadphase->getOverlappingPairCache();
        cache->setOverlapFilterCallback(&filter);
        cache->setInternalGhostPairCallback(&ghostCallback);
        gCompoundChildShapePairCallback = &ChildShapesTouch;
        gCompoundCompoundChildShapePairCallback = &ChildShapesTouch;
        matrixVersion = layers.matrixVersion();
    }

    ~Impl() {
        for (auto& s : colliders) {
            if (s) {
                DestroyOwnActor(*s);
                if (s->collider) {
                    s->collider->slot_ = nullptr;
                }
            }
        }
        for (auto& b : bodies) {
            if (b) {
                DestroyBody(*b);
                if (b->rb) {
                    b->rb->slot_ = nullptr;
                }
            }
        }
        world.reset();
        solver.reset();
        broadphase.reset();
        dispatcher.reset();
        config.reset();
    }

    // ---- placement -------------------------------------------------------------------------

    void DestroyOwnActor(ColliderSlot& s) {
        if (s.object) {
            world->removeCollisionObject(s.object.get());
            s.object.reset();
        }
        s.shape.reset();
    }

    void DestroyBody(BodySlot& b) {
        if (b.body) {
            world->removeRigidBody(b.body.get());
            b.body.reset();
        }
        b.compound.reset();
        b.shapes.clear();
        b.infos.clear();
        b.empty.reset();
    }

    // The nearest body in the world at or above the collider.
    static BodySlot* OwnerSlot(const Collider& c) {
        for (const Transform* t = &c.transform(); t; t = t->parent()) {
            for (const auto& comp : t->gameObject().components()) {
                if (auto* rb = dynamic_cast<Rigidbody*>(comp.get()); rb && rb->slot_) {
                    return rb->slot_;
                }
            }
        }
        return nullptr;
    }

    void MarkReplace(ColliderSlot& s) {
        s.dirty = true;
        pending = true;
    }

    void Unplace(ColliderSlot& s) {
        DestroyOwnActor(s);
        if (BodySlot* owner = s.owner) {
            auto& ch = owner->children;
            auto it = std::find(ch.begin(), ch.end(), &s);
            if (it != ch.end()) {
                ch.erase(it);
                owner->dirty = true;
                pending = true;
                // The body's shapes stay until it is rebuilt; they must not name this slot.
                for (auto& info : owner->infos) {
                    if (info->slot == &s) {
                        info->slot = nullptr;
                    }
                }
            }
            auto& at = owner->attached;
            at.erase(std::remove(at.begin(), at.end(), &s), at.end());
            s.owner = nullptr;
        }
    }

    void RecordApplied(ColliderSlot& s) {
        Collider& c = *s.collider;
        s.applied = c.Shape();
        s.trigger = c.isTrigger;
        s.layer = c.gameObject().layer();
        s.version = c.transform().version();
        s.relVersion = s.owner ? s.version - s.owner->rb->transform().version() : s.version;
        s.scale = c.transform().lossyScale();
        s.layerDirty = false;
        s.moved = false;
    }

    void CreateOwnActor(ColliderSlot& s) {
        Collider& c = *s.collider;
        s.shape = MakeShape(c.Shape().Scaled(c.transform().lossyScale()));
        s.info = {&s, s.layer, layers.CollisionMask(s.layer)};
        s.shape->setUserPointer(&s.info);
        s.actor = {};
        s.actor.single = &s;
        s.actor.owner = s.owner;
        s.actor.root = s.owner ? nullptr : s.tr->root();
        s.actor.layers = LayerBit(s.layer);
        s.actor.touch = s.info.touch;
        s.actor.trigger = c.isTrigger;
        if (c.isTrigger) {
            auto ghost = std::make_unique<btPairCachingGhostObject>();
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
        world->addCollisionObject(s.object.get(), btBroadphaseProxy::DefaultFilter,
                                  btBroadphaseProxy::AllFilter);
    }

    void Place(ColliderSlot& s) {
        Unplace(s);
        Collider& c = *s.collider;
        s.owner = OwnerSlot(c);
        if (s.owner) {
            s.owner->attached.push_back(&s);
        }
        RecordApplied(s);
        if (c.isTrigger || !s.owner) {
            CreateOwnActor(s);
        } else {
            auto& ch = s.owner->children;
            ch.insert(std::upper_bound(ch.begin(), ch.end(), &s,
                                       [](const ColliderSlot* x, const ColliderSlot* y) {
                                           return x->id < y->id;
                                       }),
                      &s);
            s.owner->dirty = true;
        }
        s.dirty = false;
    }

    void BuildBody(BodySlot& b) {
        Rigidbody& rb = *b.rb;
        btVector3 lin = ToBt(rb.velocity_);
        btVector3 ang = ToBt(rb.angularVelocity_);
        if (b.body) {
            lin = b.body->getLinearVelocity();
            ang = b.body->getAngularVelocity();
        }
        DestroyBody(b);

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
            const float v = std::max(Volume(k.shape), 1e-9f);
            totalVolume += v;
            weighted += k.local.getOrigin() * v;
            kids.push_back(k);
            RecordApplied(*s);
        }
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
            info->touch = layers.CollisionMask(k.slot->layer);
            s->setUserPointer(info.get());
            b.actor.layers |= LayerBit(info->layer);
            b.actor.touch |= info->touch;
            b.shapes.push_back(std::move(s));
            b.infos.push_back(std::move(info));
        }
        const bool straight =
            kids.size() == 1 && std::abs(std::abs(kids[0].local.getRotation().w()) - 1.0f) < 1e-6f;
        if (kids.empty()) {
            b.empty = std::make_unique<btEmptyShape>();
            shape = b.empty.get();
        } else if (straight) {
            shape = b.shapes[0].get();
        } else {
            b.compound = std::make_unique<btCompoundShape>(true, static_cast<int>(kids.size()));
            btTransform shift;
            shift.setIdentity();
            shift.setOrigin(-com);
            for (size_t i = 0; i < kids.size(); ++i) {
                b.compound->addChildShape(shift * kids[i].local, b.shapes[i].get());
            }
            shape = b.compound.get();
        }

        b.mass = ClampMass(rb.mass);
        b.kinematic = rb.isKinematic;
        const float mass = b.kinematic ? 0.0f : b.mass;
        btVector3 inertia(0, 0, 0);
        if (!b.kinematic) {
            if (kids.empty()) {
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
        if (b.kinematic) {
            b.body->setCollisionFlags(b.body->getCollisionFlags() |
                                      btCollisionObject::CF_KINEMATIC_OBJECT);
            // Asleep, a kinematic body would stop following its object.
            b.body->setActivationState(DISABLE_DEACTIVATION);
        }
        b.gravity = !rb.useGravity;  // forces ApplyProperties to set it
        b.drag = b.angularDrag = -1.0f;
        b.constraints = -1;
        ApplyProperties(b, /*added=*/false);
        world->addRigidBody(b.body.get(), btBroadphaseProxy::DefaultFilter,
                            btBroadphaseProxy::AllFilter);
        if (!rb.useGravity) {
            b.body->setGravity(btVector3(0, 0, 0));
        }
        if (!b.kinematic) {
            b.body->setLinearVelocity(lin);
            b.body->setAngularVelocity(ang);
            if (b.pendingForce.SqrMagnitude() > 0.0f) {
                b.body->applyCentralForce(ToBt(b.pendingForce));
                b.pendingForce = {};
            }
        }
        b.version = rb.transform().version();
        for (ColliderSlot* s : b.children) {
            s->relVersion = s->version - b.version;
        }
        b.dirty = false;
        b.moved = false;
        b.refilter = false;
        b.awake = true;
    }

    // Gravity, drag and constraints, which Bullet takes without rebuilding the body.
    void ApplyProperties(BodySlot& b, bool added) {
        Rigidbody& rb = *b.rb;
        btRigidBody& body = *b.body;
        if (rb.useGravity != b.gravity) {
            b.gravity = rb.useGravity;
            if (b.gravity) {
                body.setFlags(body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
                if (added) {
                    body.setGravity(world->getGravity());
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
        }
        if (rb.constraints != b.constraints) {
            b.constraints = rb.constraints;
            const int c = rb.constraints;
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

    void Compact() {
        if (!needsCompact) {
            return;
        }
        needsCompact = false;
        colliders.erase(std::remove(colliders.begin(), colliders.end(), nullptr), colliders.end());
        for (size_t i = 0; i < colliders.size(); ++i) {
            colliders[i]->index = i;
        }
        bodies.erase(std::remove(bodies.begin(), bodies.end(), nullptr), bodies.end());
        for (size_t i = 0; i < bodies.size(); ++i) {
            bodies[i]->index = i;
        }
    }

    // New and changed colliders and bodies; enough for queries to see everything that exists.
    void PlacePending() {
        Compact();
        if (!pending) {
            return;
        }
        pending = false;
        for (auto& s : colliders) {
            if (s && s->dirty) {
                Place(*s);
            }
        }
        for (auto& b : bodies) {
            if (b && b->dirty) {
                BuildBody(*b);
            }
        }
    }

    // Everything game code may have changed since the last step.
    void SyncAll() {
        Compact();
        if (layers.matrixVersion() != matrixVersion) {
            matrixVersion = layers.matrixVersion();
            for (auto& s : colliders) {
                MarkLayer(*s);
            }
        }
        for (auto& bp : bodies) {
            BodySlot& b = *bp;
            Rigidbody& rb = *b.rb;
            b.seenVersion = b.tr->version();
            if (!b.body) {
                continue;
            }
            if (ClampMass(rb.mass) != b.mass || rb.isKinematic != b.kinematic) {
                b.dirty = true;
                pending = true;
                continue;
            }
            ApplyProperties(b, true);
            if (b.seenVersion != b.version) {
                b.moved = true;
                movedBodies.push_back(&b);
                for (ColliderSlot* s : b.children) {
                    if (s->tr->lossyScale() != s->scale) {
                        b.dirty = true;
                        pending = true;
                    }
                }
            }
        }
        for (auto& sp : colliders) {
            ColliderSlot& s = *sp;
            if (s.dirty) {
                continue;
            }
            Collider& c = *s.collider;
            if (c.isTrigger != s.trigger || !(c.Shape() == s.applied)) {
                MarkReplace(s);
                continue;
            }
            // Most colliders sit on their body's own object, whose version is known.
            const bool onBody = s.owner && s.tr == s.owner->tr;
            const unsigned long long v = onBody ? s.owner->seenVersion : s.tr->version();
            if (s.owner && v - s.owner->seenVersion != s.relVersion) {
                MarkReplace(s);
                continue;
            }
            if (s.object && v != s.version) {
                if ((!s.owner && (OwnerSlot(c) || s.tr->root() != s.actor.root)) ||
                    s.tr->lossyScale() != s.scale) {
                    MarkReplace(s);
                    continue;
                }
                s.moved = true;
                movedStatics.push_back(&s);
            }
        }
        PlacePending();
        Refilter();
        ApplyPoses();
    }

    // Layer changes: new filters on the proxies, which drops the old pairs, and a wake-up.
    void MarkLayer(ColliderSlot& s) {
        if (!s.layerDirty) {
            s.layerDirty = true;
            layerDirtyList.push_back(&s);
        }
    }

    void Refilter() {
        if (layerDirtyList.empty()) {
            return;
        }
        std::sort(layerDirtyList.begin(), layerDirtyList.end(),
                  [](const ColliderSlot* a, const ColliderSlot* b) { return a->id < b->id; });
        std::vector<BodySlot*> touchedBodies;
        for (ColliderSlot* sp : layerDirtyList) {
            ColliderSlot& s = *sp;
            if (!s.layerDirty) {
                continue;  // placed afresh since
            }
            s.layerDirty = false;
            s.layer = s.collider->gameObject().layer();
            const std::uint32_t touch = layers.CollisionMask(s.layer);
            if (s.object) {
                s.info.layer = s.layer;
                s.info.touch = touch;
                s.actor.layers = LayerBit(s.layer);
                s.actor.touch = touch;
                world->refreshBroadphaseProxy(s.object.get());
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
        layerDirtyList.clear();
        std::sort(touchedBodies.begin(), touchedBodies.end(),
                  [](const BodySlot* a, const BodySlot* b) { return a->id < b->id; });
        for (BodySlot* bp : touchedBodies) {
            BodySlot& b = *bp;
            if (!b.refilter || !b.body) {
                continue;
            }
            b.refilter = false;
            b.actor.layers = 0;
            b.actor.touch = 0;
            for (auto& info : b.infos) {
                b.actor.layers |= LayerBit(info->layer);
                b.actor.touch |= info->touch;
            }
            world->refreshBroadphaseProxy(b.body.get());
            // A sleeping body whose support is filtered away would hang in the air.
            b.body->activate(true);
        }
    }

    void ApplyPoses() {
        for (BodySlot* bp : movedBodies) {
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
            } else {
                b.body->setWorldTransform(t);
                b.body->setInterpolationWorldTransform(t);
                b.body->activate(true);
            }
            world->updateSingleAabb(b.body.get());
            b.version = b.tr->version();
        }
        movedBodies.clear();
        for (ColliderSlot* sp : movedStatics) {
            ColliderSlot& s = *sp;
            if (!s.moved || !s.object) {
                continue;
            }
            s.moved = false;
            s.object->setWorldTransform(ShapePose(*s.collider));
            world->updateSingleAabb(s.object.get());
            s.version = s.tr->version();
        }
        movedStatics.clear();
    }

    void WriteBack() {
        for (auto& bp : bodies) {
            BodySlot& b = *bp;
            if (!b.body || b.kinematic) {
                continue;
            }
            const bool active = b.body->isActive();
            if (active || b.awake) {
                const btTransform& t = b.body->getWorldTransform();
                const btQuaternion q = t.getRotation();
                const btVector3 p = t.getOrigin() - quatRotate(q, ToBt(b.com));
                Transform& tr = *b.tr;
                tr.SetPosition(FromBt(p));
                tr.SetRotation(FromBt(q));
                b.version = tr.version();
            }
            b.awake = active;
        }
    }

    // ---- triggers --------------------------------------------------------------------------

    ColliderSlot* Resolve(const btCollisionObject* obj, int childIndex) const {
        const auto* actor = static_cast<const ActorInfo*>(obj->getUserPointer());
        if (!actor) {
            return nullptr;
        }
        if (actor->single) {
            return actor->single;
        }
        const BodySlot* b = actor->body;
        if (!b) {
            return nullptr;
        }
        if (childIndex >= 0 && static_cast<size_t>(childIndex) < b->infos.size()) {
            return b->infos[static_cast<size_t>(childIndex)]->slot;
        }
        return b->infos.size() == 1 ? b->infos[0]->slot : nullptr;
    }

    // The object of the collider's body when that is another object (it hears the callbacks
    // too), else null.
    static GameObject* BodyObject(const ColliderSlot& s) {
        if (s.owner && s.owner->rb && &s.owner->rb->gameObject() != &s.collider->gameObject()) {
            return &s.owner->rb->gameObject();
        }
        return nullptr;
    }
    static GameObject* BodyObject(const Collider& c) {
        return c.slot_ ? BodyObject(*c.slot_) : nullptr;
    }

    std::vector<Pair> CollectOverlaps() {
        std::vector<Pair> found;
        btOverlappingPairCache* worldPairs = world->getPairCache();
        btManifoldArray manifolds;
        for (auto& sp : colliders) {
            ColliderSlot& s = *sp;
            if (!s.trigger || !s.object) {
                continue;
            }
            auto* ghost = static_cast<btPairCachingGhostObject*>(s.object.get());
            btBroadphasePairArray& near =
                ghost->getOverlappingPairCache()->getOverlappingPairArray();
            for (int i = 0; i < near.size(); ++i) {
                btBroadphasePair* wp = worldPairs->findPair(near[i].m_pProxy0, near[i].m_pProxy1);
                if (!wp || !wp->m_algorithm) {
                    continue;
                }
                manifolds.resize(0);
                wp->m_algorithm->getAllContactManifolds(manifolds);
                for (int m = 0; m < manifolds.size(); ++m) {
                    const btPersistentManifold* mf = manifolds[m];
                    const bool ghostFirst = mf->getBody0() == ghost;
                    const btCollisionObject* other = ghostFirst ? mf->getBody1() : mf->getBody0();
                    ColliderSlot* last = nullptr;
                    for (int k = 0; k < mf->getNumContacts(); ++k) {
                        const btManifoldPoint& pt = mf->getContactPoint(k);
                        if (pt.getDistance() >= 0) {
                            continue;
                        }
                        ColliderSlot* o = Resolve(other, ghostFirst ? pt.m_index1 : pt.m_index0);
                        // Parts of one body or of one object never report each other.
                        if (o == last || !o || o == &s || !o->collider ||
                            (o->owner && o->owner == s.owner) || o->tr == s.tr) {
                            continue;
                        }
                        last = o;
                        const bool sFirst = s.id < o->id;
                        ColliderSlot& a = sFirst ? s : *o;
                        ColliderSlot& b = sFirst ? *o : s;
                        found.push_back({{a.id, b.id}, a.collider, b.collider});
                    }
                }
            }
        }
        std::sort(found.begin(), found.end(),
                  [](const Pair& x, const Pair& y) { return x.key < y.key; });
        found.erase(std::unique(found.begin(), found.end(),
                                [](const Pair& x, const Pair& y) { return x.key == y.key; }),
                    found.end());
        return found;
    }

    bool HasPair(const PairKey& k) const {
        auto it = std::lower_bound(pairs.begin(), pairs.end(), k,
                                   [](const Pair& p, const PairKey& key) { return p.key < key; });
        return it != pairs.end() && it->key == k;
    }

    // Calls every component of the object (and of its body's object) while `valid` holds; the
    // list may grow under the calls, it never shrinks within a frame.
    template <class Valid>
    static void SendTo(GameObject& go, GameObject* bodyGo, Collider& other, TriggerEvent e,
                       const Valid& valid) {
        for (GameObject* target : {&go, bodyGo}) {
            if (!target || (target == bodyGo && bodyGo == &go)) {
                continue;
            }
            for (size_t i = 0; i < target->components().size(); ++i) {
                if (!valid()) {
                    return;
                }
                Component* c = target->components()[i].get();
                switch (e) {
                    case TriggerEvent::Enter:
                        c->OnTriggerEnter(other);
                        break;
                    case TriggerEvent::Stay:
                        c->OnTriggerStay(other);
                        break;
                    case TriggerEvent::Exit:
                        c->OnTriggerExit(other);
                        break;
                }
            }
        }
    }

    void Deliver(const QueuedEvent& ev) {
        if (ev.event == TriggerEvent::Exit) {
            // The pair is gone; the colliders are checked for life before every call.
            auto valid = [&] { return ev.refA && ev.refB; };
            if (!valid()) {
                return;
            }
            SendTo(ev.refA->gameObject(), ev.bodyA.Get(), *ev.refB, ev.event, valid);
            if (valid()) {
                SendTo(ev.refB->gameObject(), ev.bodyB.Get(), *ev.refA, ev.event, valid);
            }
            return;
        }
        // A pair still listed has both colliders in the world, so both are alive: colliders
        // leave the list when they are disabled, before they can be freed.
        // Pairs only end through EndPairsOf; until one does, the pair is known to be listed.
        std::uint64_t seen = pairsEnded;
        auto valid = [&] {
            if (seen == pairsEnded) {
                return true;
            }
            seen = pairsEnded;
            return HasPair(ev.key);
        };
        if (!HasPair(ev.key)) {
            return;  // ended by an earlier callback of this step
        }
        SendTo(ev.a->gameObject(), BodyObject(*ev.a), *ev.b, ev.event, valid);
        if (valid()) {
            SendTo(ev.b->gameObject(), BodyObject(*ev.b), *ev.a, ev.event, valid);
        }
    }

    static QueuedEvent Live(const Pair& p, TriggerEvent e) {
        QueuedEvent ev;
        ev.event = e;
        ev.key = p.key;
        ev.a = p.ca;
        ev.b = p.cb;
        return ev;
    }
    // `bodyA`/`bodyB`: the body objects, passed in for a collider that has already left.
    static QueuedEvent Ended(const Pair& p, GameObject* bodyA, GameObject* bodyB) {
        QueuedEvent ev;
        ev.event = TriggerEvent::Exit;
        ev.key = p.key;
        ev.refA.Reset(p.ca);
        ev.refB.Reset(p.cb);
        ev.bodyA.Reset(bodyA);
        ev.bodyB.Reset(bodyB);
        return ev;
    }

    void RunTriggerCallbacks() {
        std::vector<Pair> current = CollectOverlaps();
        queue.clear();
        size_t i = 0, j = 0;
        std::vector<QueuedEvent> enters, stays;
        // Exits first: an object leaving one trigger and entering another in the same step
        // ends with what the entered one did to it.
        while (i < pairs.size() || j < current.size()) {
            if (j == current.size() || (i < pairs.size() && pairs[i].key < current[j].key)) {
                const Pair& p = pairs[i++];
                queue.push_back(Ended(p, BodyObject(*p.ca), BodyObject(*p.cb)));
            } else if (i == pairs.size() || current[j].key < pairs[i].key) {
                enters.push_back(Live(current[j++], TriggerEvent::Enter));
            } else {
                stays.push_back(Live(current[j++], TriggerEvent::Stay));
                ++i;
            }
        }
        pairs = std::move(current);
        if (!callbacksEnabled) {
            queue.clear();
            return;
        }
        queue.insert(queue.end(), enters.begin(), enters.end());
        queue.insert(queue.end(), stays.begin(), stays.end());
        delivering = true;
        // Callbacks that disable colliders append their exits to the queue.
        for (size_t k = 0; k < queue.size(); ++k) {
            const QueuedEvent ev = queue[k];
            Deliver(ev);
        }
        delivering = false;
        queue.clear();
    }

    // Ends every pair of a collider that leaves the world; `body` is the object of the body it
    // belonged to, if another.
    void EndPairsOf(std::uint64_t id, GameObject* body, bool notify) {
        std::vector<QueuedEvent> ended;
        auto keep = std::remove_if(pairs.begin(), pairs.end(), [&](const Pair& p) {
            if (p.key.a != id && p.key.b != id) {
                return false;
            }
            const bool leavingA = p.key.a == id;
            ended.push_back(
                Ended(p, leavingA ? body : BodyObject(*p.ca), leavingA ? BodyObject(*p.cb) : body));
            return true;
        });
        pairs.erase(keep, pairs.end());
        ++pairsEnded;
        if (!notify || !callbacksEnabled) {
            return;
        }
        for (auto& ev : ended) {
            if (delivering) {
                queue.push_back(std::move(ev));
            } else {
                Deliver(ev);
            }
        }
    }

    // ---- queries ---------------------------------------------------------------------------

    struct QueryFilter {
        int mask = 0;
        QueryTriggerInteraction triggers = QueryTriggerInteraction::Ignore;

        bool Accepts(const ColliderSlot* s) const {
            if (!s || !s->collider) {
                return false;
            }
            const Collider& c = *s->collider;
            const int layer = c.gameObject().layer();
            if (layer < 0 || layer >= LayerTable::kCount || !((mask >> layer) & 1)) {
                return false;
            }
            return triggers == QueryTriggerInteraction::Collide || !c.isTrigger;
        }
        bool AcceptsObject(const btCollisionObject* obj) const {
            const auto* actor = static_cast<const ActorInfo*>(obj->getUserPointer());
            if (!actor) {
                return false;
            }
            if (actor->single) {
                return Accepts(actor->single);
            }
            if (actor->body) {
                for (const auto& info : actor->body->infos) {
                    if (Accepts(info->slot)) {
                        return true;
                    }
                }
            }
            return false;
        }
    };

    const LayerTable& layers;
    std::unique_ptr<btDefaultCollisionConfiguration> config;
    std::unique_ptr<btCollisionDispatcher> dispatcher;
    std::unique_ptr<btDbvtBroadphase> broadphase;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver;
    std::unique_ptr<btDiscreteDynamicsWorld> world;
    LayerFilter filter;
    btGhostPairCallback ghostCallback;
    std::uint64_t matrixVersion = 0;

    std::vector<std::unique_ptr<ColliderSlot>> colliders;  // enable order
    std::vector<std::unique_ptr<BodySlot>> bodies;         // enable order
    bool pending = false;
    bool needsCompact = false;
    // Work found by the scan of a sync; only valid within it.
    std::vector<BodySlot*> movedBodies;
    std::vector<ColliderSlot*> movedStatics;
    std::vector<ColliderSlot*> layerDirtyList;  // slots stay alive while listed

    std::vector<Pair> pairs;  // overlapping now, by key
    std::vector<QueuedEvent> queue;
    std::uint64_t pairsEnded = 0;  // bumped whenever pairs leave the list outside a step
    bool delivering = false;
    bool callbacksEnabled = true;
};

// ---------------------------------------------------------------------------------------------

PhysicsWorld::PhysicsWorld(const LayerTable& layers) : impl_(std::make_unique<Impl>(layers)) {}

PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::Step(float dt) {
    Impl& w = *impl_;
    w.SyncAll();
    if (dt > 0.0f && std::isfinite(dt)) {
        // One step of exactly dt: the runtime owns the fixed-step clock.
        w.world->stepSimulation(dt, 0);
    }
    w.WriteBack();
    w.RunTriggerCallbacks();
}

Vector3 PhysicsWorld::gravity() const {
    return FromBt(impl_->world->getGravity());
}

void PhysicsWorld::SetGravity(Vector3 g) {
    if (!Finite(g)) {
        return;
    }
    impl_->world->setGravity(ToBt(g));
    for (auto& b : impl_->bodies) {
        if (b && b->body && !b->kinematic) {
            if (b->gravity) {
                b->body->setGravity(ToBt(g));
            }
            b->body->activate(true);
        }
    }
}

void PhysicsWorld::SetCallbacksEnabled(bool enabled) {
    impl_->callbacksEnabled = enabled;
}

size_t PhysicsWorld::AwakeBodyCount() const {
    size_t n = 0;
    for (const auto& b : impl_->bodies) {
        if (b && b->body && !b->kinematic && b->body->isActive()) {
            ++n;
        }
    }
    return n;
}

void PhysicsWorld::AddCollider(Collider& c) {
    if (c.slot_) {
        return;
    }
    Impl& w = *impl_;
    auto slot = std::make_unique<ColliderSlot>();
    slot->collider = &c;
    slot->tr = &c.transform();
    slot->id = c.InstanceId();
    slot->index = w.colliders.size();
    c.slot_ = slot.get();
    w.colliders.push_back(std::move(slot));
    w.pending = true;
}

void PhysicsWorld::RemoveCollider(Collider& c, bool notify) {
    ColliderSlot* s = c.slot_;
    if (!s) {
        return;
    }
    Impl& w = *impl_;
    const std::uint64_t id = s->id;
    GameObject* body = Impl::BodyObject(*s);
    auto& dirty = w.layerDirtyList;
    dirty.erase(std::remove(dirty.begin(), dirty.end(), s), dirty.end());
    w.Unplace(*s);
    c.slot_ = nullptr;
    s->collider = nullptr;
    w.colliders[s->index].reset();
    w.needsCompact = true;
    // After the world forgot it, so that callbacks that query see the world without it.
    w.EndPairsOf(id, body, notify);
}

void PhysicsWorld::ColliderLayerChanged(Collider& c) {
    if (c.slot_) {
        impl_->MarkLayer(*c.slot_);
    }
}

void PhysicsWorld::AddBody(Rigidbody& rb) {
    if (rb.slot_) {
        return;
    }
    Impl& w = *impl_;
    auto slot = std::make_unique<BodySlot>();
    slot->rb = &rb;
    slot->tr = &rb.transform();
    slot->id = rb.InstanceId();
    slot->index = w.bodies.size();
    rb.slot_ = slot.get();
    w.bodies.push_back(std::move(slot));
    w.pending = true;
    // Colliders at and below the body may belong to it now.
    for (Collider* c : rb.gameObject().GetComponentsInChildren<Collider>(true)) {
        if (c->slot_) {
            w.MarkReplace(*c->slot_);
        }
    }
}

void PhysicsWorld::RemoveBody(Rigidbody& rb) {
    BodySlot* b = rb.slot_;
    if (!b) {
        return;
    }
    Impl& w = *impl_;
    if (b->body && !b->kinematic) {
        rb.velocity_ = FromBt(b->body->getLinearVelocity());
        rb.angularVelocity_ = FromBt(b->body->getAngularVelocity());
    }
    w.DestroyBody(*b);
    // Its colliders become static or join a body further up.
    for (ColliderSlot* s : b->attached) {
        s->owner = nullptr;
        w.MarkReplace(*s);
    }
    b->attached.clear();
    b->children.clear();
    rb.slot_ = nullptr;
    w.bodies[b->index].reset();
    w.needsCompact = true;
}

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
    if (!Finite(v)) {
        return;
    }
    rb.velocity_ = v;
    BodySlot* b = rb.slot_;
    if (b && b->body && !b->kinematic) {
        b->body->setLinearVelocity(ToBt(v));
        if (v.SqrMagnitude() > 0.0f) {
            b->body->activate(true);
        }
    }
}

void PhysicsWorld::SetBodyAngularVelocity(Rigidbody& rb, Vector3 w) {
    if (!Finite(w)) {
        return;
    }
    rb.angularVelocity_ = w;
    BodySlot* b = rb.slot_;
    if (b && b->body && !b->kinematic) {
        b->body->setAngularVelocity(ToBt(w));
        if (w.SqrMagnitude() > 0.0f) {
            b->body->activate(true);
        }
    }
}

void PhysicsWorld::AddBodyForce(Rigidbody& rb, Vector3 f, int mode) {
    if (!Finite(f) || rb.isKinematic) {
        return;
    }
    const auto m = static_cast<ForceMode>(mode);
    const float mass = ClampMass(rb.mass);
    BodySlot* b = rb.slot_;
    btRigidBody* body = (b && b->body && !b->kinematic) ? b->body.get() : nullptr;
    switch (m) {
        case ForceMode::Force:
        case ForceMode::Acceleration: {
            const Vector3 force = m == ForceMode::Force ? f : f * mass;
            if (body) {
                body->applyCentralForce(ToBt(force));
            } else if (b) {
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
        body->activate(true);
    }
}

void PhysicsWorld::SetBodySleeping(Rigidbody& rb, bool sleeping) {
    BodySlot* b = rb.slot_;
    if (!b) {
        return;
    }
    impl_->PlacePending();
    if (!b->body || b->kinematic) {
        return;
    }
    if (sleeping) {
        b->body->setLinearVelocity(btVector3(0, 0, 0));
        b->body->setAngularVelocity(btVector3(0, 0, 0));
        b->body->setActivationState(ISLAND_SLEEPING);
    } else {
        b->body->activate(true);
    }
}

bool PhysicsWorld::IsBodySleeping(const Rigidbody& rb) const {
    const BodySlot* b = rb.slot_;
    return b && b->body && !b->kinematic && !b->body->isActive();
}

Rigidbody* PhysicsWorld::AttachedBody(const Collider& c) const {
    if (c.slot_ && !c.slot_->dirty) {
        return c.slot_->owner ? c.slot_->owner->rb : nullptr;
    }
    return FindBody(c);
}

// ---- queries --------------------------------------------------------------------------------

namespace {

using Filter = PhysicsWorld::Impl::QueryFilter;

// One cast hit; Bullet gives the normal in the object's frame unless `normalInWorld`.
RaycastHit MakeHit(const ColliderSlot& s, btVector3 point, btVector3 normal, bool normalInWorld,
                   const btCollisionObject& object, float distance) {
    btVector3 n = normalInWorld ? normal : object.getWorldTransform().getBasis() * normal;
    if (n.length2() > 0) {
        n.normalize();
    }
    RaycastHit hit;
    hit.point = FromBt(point);
    hit.normal = FromBt(n);
    hit.distance = distance;
    hit.collider = s.collider;
    return hit;
}

struct RayCollector final : btCollisionWorld::RayResultCallback {
    RayCollector(const PhysicsWorld::Impl& w, const Filter& f, btVector3 from, btVector3 to,
                 float length)
        : world(w), filter(f), from(from), to(to), length(length) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return filter.AcceptsObject(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorld) override {
        const int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        ColliderSlot* s = world.Resolve(r.m_collisionObject, child);
        if (!filter.Accepts(s)) {
            return m_closestHitFraction;
        }
        hits.push_back(MakeHit(*s, from.lerp(to, r.m_hitFraction), r.m_hitNormalLocal,
                               normalInWorld, *r.m_collisionObject, r.m_hitFraction * length));
        m_collisionObject = r.m_collisionObject;
        return m_closestHitFraction;  // keep collecting: every hit is wanted
    }

    const PhysicsWorld::Impl& world;
    const Filter& filter;
    btVector3 from, to;
    float length = 0.0f;
    std::vector<RaycastHit> hits;
};

struct SweepCollector final : btCollisionWorld::ConvexResultCallback {
    SweepCollector(const PhysicsWorld::Impl& w, const Filter& f, float length)
        : world(w), filter(f), length(length) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return filter.AcceptsObject(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorld) override {
        const int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        ColliderSlot* s = world.Resolve(r.m_hitCollisionObject, child);
        if (!filter.Accepts(s)) {
            return m_closestHitFraction;
        }
        // Bullet reports the sweep's point in world space despite the field's name.
        hits.push_back(MakeHit(*s, r.m_hitPointLocal, r.m_hitNormalLocal, normalInWorld,
                               *r.m_hitCollisionObject, r.m_hitFraction * length));
        return m_closestHitFraction;
    }

    const PhysicsWorld::Impl& world;
    const Filter& filter;
    float length = 0.0f;
    std::vector<RaycastHit> hits;
};

struct ContactCollector final : btCollisionWorld::ContactResultCallback {
    ContactCollector(const PhysicsWorld::Impl& w, const Filter& f, const btCollisionObject* probe)
        : world(w), filter(f), probe(probe) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return filter.AcceptsObject(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int,
                             int index0, const btCollisionObjectWrapper* w1, int,
                             int index1) override {
        if (cp.getDistance() >= 0) {
            return 0;
        }
        const bool probeFirst = w0->getCollisionObject() == probe;
        const btCollisionObject* other =
            probeFirst ? w1->getCollisionObject() : w0->getCollisionObject();
        ColliderSlot* s = world.Resolve(other, probeFirst ? index1 : index0);
        if (!filter.Accepts(s)) {
            return 0;
        }
        Contact c;
        c.slot = s;
        c.depth = -cp.getDistance();
        // The normal on B points towards A; turn it to point from the collider to the probe.
        c.normal = probeFirst ? cp.m_normalWorldOnB : -cp.m_normalWorldOnB;
        c.point = probeFirst ? cp.getPositionWorldOnB() : cp.getPositionWorldOnA();
        for (Contact& e : contacts) {
            if (e.slot == s) {
                if (c.depth > e.depth) {
                    e = c;
                }
                return 0;
            }
        }
        contacts.push_back(c);
        return 0;
    }

    struct Contact {
        ColliderSlot* slot = nullptr;
        btScalar depth = 0;
        btVector3 normal{0, 0, 0};
        btVector3 point{0, 0, 0};
    };
    const PhysicsWorld::Impl& world;
    const Filter& filter;
    const btCollisionObject* probe = nullptr;
    std::vector<Contact> contacts;
};

void SortHits(std::vector<RaycastHit>& hits) {
    std::stable_sort(hits.begin(), hits.end(), [](const RaycastHit& a, const RaycastHit& b) {
        if (a.distance != b.distance) {
            return a.distance < b.distance;
        }
        return a.collider->InstanceId() < b.collider->InstanceId();
    });
    // One hit per collider, the nearest.
    std::vector<RaycastHit> out;
    for (const RaycastHit& h : hits) {
        bool seen = false;
        for (const RaycastHit& o : out) {
            seen = seen || o.collider == h.collider;
        }
        if (!seen) {
            out.push_back(h);
        }
    }
    hits = std::move(out);
}

bool CastLength(float maxDistance, float& length) {
    if (std::isnan(maxDistance) || maxDistance <= 0.0f) {
        return false;
    }
    length = std::min(maxDistance, kMaxCastDistance);
    return true;
}

}  // namespace

std::vector<RaycastHit> PhysicsWorld::RaycastAll(Vector3 origin, Vector3 direction,
                                                 float maxDistance, int layerMask,
                                                 QueryTriggerInteraction triggers) {
    float length = 0.0f;
    const Vector3 dir = direction.Normalized();
    if (!Finite(origin) || !Finite(direction) || dir.SqrMagnitude() == 0.0f ||
        !CastLength(maxDistance, length)) {
        return {};
    }
    Impl& w = *impl_;
    w.PlacePending();
    const Filter filter{layerMask, triggers};
    const btVector3 from = ToBt(origin);
    const btVector3 to = ToBt(origin + dir * length);
    RayCollector cb(w, filter, from, to, length);
    cb.m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
    w.world->rayTest(from, to, cb);
    SortHits(cb.hits);
    return cb.hits;
}

std::vector<RaycastHit> PhysicsWorld::SphereCastAll(Vector3 origin, float radius, Vector3 direction,
                                                    float maxDistance, int layerMask,
                                                    QueryTriggerInteraction triggers) {
    if (!std::isfinite(radius) || radius <= kMinExtent) {
        return RaycastAll(origin, direction, maxDistance, layerMask, triggers);
    }
    float length = 0.0f;
    const Vector3 dir = direction.Normalized();
    if (!Finite(origin) || !Finite(direction) || dir.SqrMagnitude() == 0.0f ||
        !CastLength(maxDistance, length)) {
        return {};
    }
    Impl& w = *impl_;
    w.PlacePending();
    const Filter filter{layerMask, triggers};
    btSphereShape sphere(radius);
    btTransform from;
    from.setIdentity();
    from.setOrigin(ToBt(origin));
    btTransform to = from;
    to.setOrigin(ToBt(origin + dir * length));

    // What the sphere already overlaps gets distance 0 and the normal that pushes it out.
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(from);
    ContactCollector overlaps(w, filter, &probe);
    w.world->contactTest(&probe, overlaps);
    std::vector<RaycastHit> hits;
    for (const auto& c : overlaps.contacts) {
        RaycastHit hit;
        hit.point = FromBt(c.point);
        btVector3 n = c.normal;
        if (n.length2() > 0) {
            n.normalize();
        }
        hit.normal = FromBt(n);
        hit.distance = 0.0f;
        hit.collider = c.slot->collider;
        hits.push_back(hit);
    }

    SweepCollector sweep(w, filter, length);
    w.world->convexSweepTest(&sphere, from, to, sweep);
    for (const RaycastHit& h : sweep.hits) {
        bool overlapped = false;
        for (const auto& c : overlaps.contacts) {
            overlapped = overlapped || c.slot->collider == h.collider;
        }
        if (!overlapped) {
            hits.push_back(h);
        }
    }
    SortHits(hits);
    return hits;
}

namespace {
std::vector<Collider*> OverlapWith(PhysicsWorld::Impl& w, btCollisionShape& shape,
                                   const btTransform& pose, const Filter& filter) {
    btCollisionObject probe;
    probe.setCollisionShape(&shape);
    probe.setWorldTransform(pose);
    ContactCollector cb(w, filter, &probe);
    w.world->contactTest(&probe, cb);
    std::vector<Collider*> out;
    for (const auto& c : cb.contacts) {
        out.push_back(c.slot->collider);
    }
    std::sort(out.begin(), out.end(), [](const Collider* a, const Collider* b) {
        return a->InstanceId() < b->InstanceId();
    });
    return out;
}
}  // namespace

std::vector<Collider*> PhysicsWorld::OverlapSphere(Vector3 center, float radius, int layerMask,
                                                   QueryTriggerInteraction triggers) {
    if (!Finite(center) || !std::isfinite(radius) || radius <= 0.0f) {
        return {};
    }
    impl_->PlacePending();
    btSphereShape sphere(radius);
    btTransform pose;
    pose.setIdentity();
    pose.setOrigin(ToBt(center));
    return OverlapWith(*impl_, sphere, pose, Filter{layerMask, triggers});
}

std::vector<Collider*> PhysicsWorld::OverlapBox(Vector3 center, Vector3 halfExtents,
                                                Quaternion rotation, int layerMask,
                                                QueryTriggerInteraction triggers) {
    if (!Finite(center) || !Finite(halfExtents) || !Finite(rotation)) {
        return {};
    }
    impl_->PlacePending();
    const btVector3 he(std::max(std::abs(halfExtents.x), kMinExtent),
                       std::max(std::abs(halfExtents.y), kMinExtent),
                       std::max(std::abs(halfExtents.z), kMinExtent));
    btBoxShape box(he);
    FitMargin(box, he[he.minAxis()]);
    btTransform pose;
    pose.setIdentity();
    pose.setOrigin(ToBt(center));
    pose.setRotation(ToBt(rotation.Normalized()));
    return OverlapWith(*impl_, box, pose, Filter{layerMask, triggers});
}

}  // namespace engine
