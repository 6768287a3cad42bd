/*
 * Runs ray, sphere-sweep and overlap queries through Bullet's rayTest, convexSweepTest and
 * contactTest, with collector callbacks that turn raw results into hits on collider slots. A query
 * rejects unusable input, then calls PlacePending and Reach, and only then asks Bullet; keep that
 * order, since Reach can bring parked bodies back into the world being tested. Filtering happens
 * twice: needsCollision drops whole objects early, and addSingleResult checks the slot that was
 * actually hit. Casts finish in SortHits, overlaps in OverlapWith.
 */
#include "engine/physics/world_queries.h"

#include <algorithm>
#include <cmath>

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include "engine/object/game_object.h"
#include "engine/physics/bullet_convert.h"
#include "engine/physics/collision_shapes.h"
#include "engine/physics/layers.h"
#include "engine/physics/placement.h"
#include "engine/physics/resting_bodies.h"

namespace engine::detail {

namespace {

// Casts are shortened to this length; the arena is far smaller and Bullet loses precision
// over longer sweeps.
constexpr float kMaxCastDistance = 10000.0f;

struct QueryFilter {
    int mask = 0;
    QueryTriggerInteraction triggers = QueryTriggerInteraction::Ignore;

    // A null slot, or one whose collider is gone, is refused here, so code that runs after a
    // successful check may dereference `s->collider`.
    bool Accepts(const ColliderSlot* s) const {
        if (!s || !s->collider) {
            return false;
        }
        const Collider& c = *s->collider;
        const int layer = c.gameObject().layer();
        // The range check must come before the shift, because shifting by a negative or too large
        // count is undefined. With mask 5 (binary 101), layers 0 and 2 pass and layer 1 does not.
        if (layer < 0 || layer >= LayerTable::kCount || !((mask >> layer) & 1)) {
            return false;
        }
        return triggers == QueryTriggerInteraction::Collide || !c.isTrigger;
    }
    // Coarse test for a whole Bullet object: a body passes as soon as one of its slots would. A
    // body with one matching and one excluded collider therefore gets through, which is why the
    // collectors test the hit slot again.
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

// One cast hit; Bullet gives the normal in the object's frame unless `normalInWorld`.
RaycastHit MakeHit(const ColliderSlot& s, btVector3 point, btVector3 normal, bool normalInWorld,
                   const btCollisionObject& object, float distance) {
    // Only the basis is applied, not the full transform: a direction must turn with the object but
    // not shift with its position.
    btVector3 n = normalInWorld ? normal : object.getWorldTransform().getBasis() * normal;
    // A zero normal stays zero, since normalizing it would divide by zero.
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

// Gathers every accepted hit along a ray, unsorted and possibly several per collider; SortHits
// puts that right afterwards. Overriding needsCollision replaces Bullet's own group and mask test
// with the query's filter.
struct RayCollector final : btCollisionWorld::RayResultCallback {
    RayCollector(const QueryFilter& f, btVector3 rayFrom, btVector3 rayTo, float rayLength)
        : filter(f), from(rayFrom), to(rayTo), length(rayLength) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return filter.AcceptsObject(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorld) override {
        // For a compound shape Bullet passes the child's index in m_triangleIndex. Without shape
        // info, -1 tells ResolveSlot that no child was named.
        const int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        ColliderSlot* s = ResolveSlot(r.m_collisionObject, child);
        if (!filter.Accepts(s)) {
            return m_closestHitFraction;
        }
        // The hit fraction runs from 0 at `from` to 1 at `to`. On a ray of length 40, fraction
        // 0.25 gives distance 10 and the point a quarter of the way along.
        hits.push_back(MakeHit(*s, from.lerp(to, r.m_hitFraction), r.m_hitNormalLocal,
                               normalInWorld, *r.m_collisionObject, r.m_hitFraction * length));
        // The base class's hasHit() tests this pointer.
        m_collisionObject = r.m_collisionObject;
        return m_closestHitFraction;  // keep collecting: every hit is wanted
    }

    // Held by reference, so the filter must outlive the collector.
    const QueryFilter& filter;
    btVector3 from, to;
    float length = 0.0f;
    std::vector<RaycastHit> hits;
};

// Sweep counterpart of RayCollector. It too returns m_closestHitFraction unchanged, because a
// smaller value would make Bullet skip the hits farther along.
struct SweepCollector final : btCollisionWorld::ConvexResultCallback {
    SweepCollector(const QueryFilter& f, float sweepLength) : filter(f), length(sweepLength) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return filter.AcceptsObject(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorld) override {
        const int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        ColliderSlot* s = ResolveSlot(r.m_hitCollisionObject, child);
        if (!filter.Accepts(s)) {
            return m_closestHitFraction;
        }
        // Bullet reports the sweep's point in world space despite the field's name.
        hits.push_back(MakeHit(*s, r.m_hitPointLocal, r.m_hitNormalLocal, normalInWorld,
                               *r.m_hitCollisionObject, r.m_hitFraction * length));
        return m_closestHitFraction;
    }

    const QueryFilter& filter;
    float length = 0.0f;
    std::vector<RaycastHit> hits;
};

// Gathers what a probe object penetrates, keeping one contact per slot, the deepest. The callers
// pass the probe so that its side of each reported pair can be recognised.
struct ContactCollector final : btCollisionWorld::ContactResultCallback {
    ContactCollector(const QueryFilter& f, const btCollisionObject* probeObject)
        : filter(f), probe(probeObject) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return filter.AcceptsObject(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int,
                             int index0, const btCollisionObjectWrapper* w1, int,
                             int index1) override {
        // Bullet also reports pairs that are merely close. Only a negative distance is
        // penetration: -0.2 is kept as depth 0.2, while an exact touch at 0 is dropped.
        if (cp.getDistance() >= 0) {
            return 0;
        }
        // The probe can be either object of the pair, and this decides which index, normal and
        // point belong to the other one.
        const bool probeFirst = w0->getCollisionObject() == probe;
        const btCollisionObject* other =
            probeFirst ? w1->getCollisionObject() : w0->getCollisionObject();
        ColliderSlot* s = ResolveSlot(other, probeFirst ? index1 : index0);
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
                // The whole contact is replaced, so depth, normal and point stay from the same
                // place. Contacts 0.1 and 0.3 deep on one slot leave the 0.3 one.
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
    const QueryFilter& filter;
    const btCollisionObject* probe = nullptr;
    std::vector<Contact> contacts;
};

// Parked bodies the query's box (grown by `radius`) reaches come back, so that the query sees
// the world as it is.
void Reach(PhysicsState& w, const btVector3& a, const btVector3& b, btScalar radius) {
    const btVector3 r(radius, radius, radius);
    // Minimum and maximum are taken per axis because a cast may run towards lower coordinates.
    // From (5, 0, 0) to (1, 2, 0) with radius 1, the box spans (0, -1, -1) to (6, 3, 1).
    btVector3 lo = a;
    btVector3 hi = a;
    lo.setMin(b);
    hi.setMax(b);
    UnparkNear(w, lo - r, hi + r);
}

// Sorts by distance, with the instance id breaking ties so that the order does not depend on
// Bullet's. The sort must come before the duplicate pass, which keeps the first hit it meets: A at
// 3, B at 1 and A at 2 become B at 1 and A at 2.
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

// Returns false, leaving `length` untouched, when there is nothing to cast along. NaN needs its
// own test because comparing it with 0 is false; infinity passes and is cut to the cap.
bool CastLength(float maxDistance, float& length) {
    if (std::isnan(maxDistance) || maxDistance <= 0.0f) {
        return false;
    }
    length = std::min(maxDistance, kMaxCastDistance);
    return true;
}

// Shared end of the overlap queries. The probe is never added to the world and only borrows
// `shape`, and callers must already have run PlacePending and Reach.
std::vector<Collider*> OverlapWith(PhysicsState& w, btCollisionShape& shape,
                                   const btTransform& pose, const QueryFilter& filter) {
    btCollisionObject probe;
    probe.setCollisionShape(&shape);
    probe.setWorldTransform(pose);
    ContactCollector cb(filter, &probe);
    w.world->contactTest(&probe, cb);
    std::vector<Collider*> out;
    for (const auto& c : cb.contacts) {
        out.push_back(c.slot->collider);
    }
    // Contacts arrive in whatever order Bullet visits the pairs; sorting by id makes the result
    // repeatable.
    std::sort(out.begin(), out.end(), [](const Collider* a, const Collider* b) {
        return a->InstanceId() < b->InstanceId();
    });
    return out;
}

}  // namespace

std::vector<RaycastHit> QueryRaycastAll(PhysicsState& w, Vector3 origin, Vector3 direction,
                                        float maxDistance, int layerMask,
                                        QueryTriggerInteraction triggers) {
    float length = 0.0f;
    const Vector3 dir = direction.Normalized();
    // The zero test is made on the normalized vector, so a direction that normalizes to zero is
    // refused as well.
    if (!Finite(origin) || !Finite(direction) || dir.SqrMagnitude() == 0.0f ||
        !CastLength(maxDistance, length)) {
        return {};
    }
    PlacePending(w);
    const QueryFilter filter{layerMask, triggers};
    const btVector3 from = ToBt(origin);
    const btVector3 to = ToBt(origin + dir * length);
    // A ray along an axis spans a box without thickness, so it is padded by kMinExtent.
    Reach(w, from, to, kMinExtent);
    RayCollector cb(filter, from, to, length);
    // Selects Bullet's GJK convex cast for convex shapes instead of its default sub-simplex cast.
    cb.m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
    w.world->rayTest(from, to, cb);
    SortHits(cb.hits);
    return cb.hits;
}

// Works in two passes: contactTest at the start finds what the sphere already penetrates, then
// convexSweepTest finds what it meets on the way.
std::vector<RaycastHit> QuerySphereCastAll(PhysicsState& w, Vector3 origin, float radius,
                                           Vector3 direction, float maxDistance, int layerMask,
                                           QueryTriggerInteraction triggers) {
    // Zero, negative, tiny, infinite and NaN radii all become a plain ray, not an empty result.
    if (!std::isfinite(radius) || radius <= kMinExtent) {
        return QueryRaycastAll(w, origin, direction, maxDistance, layerMask, triggers);
    }
    float length = 0.0f;
    const Vector3 dir = direction.Normalized();
    if (!Finite(origin) || !Finite(direction) || dir.SqrMagnitude() == 0.0f ||
        !CastLength(maxDistance, length)) {
        return {};
    }
    PlacePending(w);
    const QueryFilter filter{layerMask, triggers};
    btSphereShape sphere(radius);
    btTransform from;
    from.setIdentity();
    from.setOrigin(ToBt(origin));
    btTransform to = from;
    to.setOrigin(ToBt(origin + dir * length));
    Reach(w, from.getOrigin(), to.getOrigin(), radius);

    // What the sphere already overlaps gets distance 0 and the normal that pushes it out.
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(from);
    ContactCollector overlaps(filter, &probe);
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

    SweepCollector sweep(filter, length);
    w.world->convexSweepTest(&sphere, from, to, sweep);
    // A collider found at the start already has its hit at distance 0; a second one from the sweep
    // would bring a competing point and normal.
    for (const RaycastHit& h : sweep.hits) {
        bool overlapped = false;
        for (const auto& c : overlaps.contacts) {
            overlapped = overlapped || c.slot->collider == h.collider;
        }
        if (!overlapped) {
            hits.push_back(h);
        }
    }
    // Starting overlaps come first, ordered among themselves by instance id and not by depth.
    SortHits(hits);
    return hits;
}

std::vector<Collider*> QueryOverlapSphere(PhysicsState& w, Vector3 center, float radius,
                                          int layerMask, QueryTriggerInteraction triggers) {
    // Unlike the sphere cast, a radius of zero or less finds nothing here.
    if (!Finite(center) || !std::isfinite(radius) || radius <= 0.0f) {
        return {};
    }
    PlacePending(w);
    btSphereShape sphere(radius);
    btTransform pose;
    pose.setIdentity();
    pose.setOrigin(ToBt(center));
    Reach(w, pose.getOrigin(), pose.getOrigin(), radius);
    return OverlapWith(w, sphere, pose, QueryFilter{layerMask, triggers});
}

std::vector<Collider*> QueryOverlapBox(PhysicsState& w, Vector3 center, Vector3 halfExtents,
                                       Quaternion rotation, int layerMask,
                                       QueryTriggerInteraction triggers) {
    if (!Finite(center) || !Finite(halfExtents) || !Finite(rotation)) {
        return {};
    }
    PlacePending(w);
    // No size is refused: negative half extents count by magnitude, and a flat box such as (2, 0,
    // 2) is thickened to kMinExtent.
    const btVector3 he(std::max(std::abs(halfExtents.x), kMinExtent),
                       std::max(std::abs(halfExtents.y), kMinExtent),
                       std::max(std::abs(halfExtents.z), kMinExtent));
    btBoxShape box(he);
    // The thinnest side limits the margin the box can hold, so the smallest half extent is passed.
    FitMargin(box, he[he.minAxis()]);
    btTransform pose;
    pose.setIdentity();
    pose.setOrigin(ToBt(center));
    pose.setRotation(ToBt(rotation.Normalized()));
    // The half diagonal covers the box at every rotation: half extents (1, 2, 2) give a reach of
    // 3.
    Reach(w, pose.getOrigin(), pose.getOrigin(), he.length());
    return OverlapWith(w, box, pose, QueryFilter{layerMask, triggers});
}

}  // namespace engine::detail
