#include "engine/physics/resting_bodies.h"

#include <algorithm>
#include <vector>

#include "engine/physics/bullet_convert.h"

namespace engine::detail {

namespace {

// Beyond its box and its motion, how near something must come to a parked body's cells to
// bring it back (world units).
constexpr btScalar kReach = 1.0f;
// Steps of motion the reach covers: Bullet's box of a moving body spans its pose before and
// after the step, and the step ahead may be faster than the last.
constexpr btScalar kStepsAhead = 3.0f;

// Reaches spread wider than this many cells (something huge moves) keep everything in the
// world; so do bodies covering more than the second.
constexpr long long kMaxHotCells = 1 << 20;
constexpr long long kMaxBodyCells = 64;
// Boxes nearer than this count as touching (world units), beyond Bullet's own margins.
constexpr btScalar kTouch = 0.05f;
// Steps a body must rest out of reach before it leaves.
constexpr int kSettleSteps = 25;

using Range = PlaneGrid<BodySlot*>::Range;

Range Cover(const PhysicsState& w, const btVector3& min, const btVector3& max) {
    return w.parked.Cover(min.x(), min.z(), max.x(), max.z());
}

// Asleep, simulated, and nothing of it game code has yet to apply; its colliders are looked
// at apart (PartsParkable), last, as they are the dearer to read.
bool BodyParkable(const BodySlot& b) {
    return b.body && !b.parked && !b.kinematic && !b.dirty && !b.moved && !b.refilter &&
           !b.children.empty() && b.body->getActivationState() == ISLAND_SLEEPING &&
           b.body->getBroadphaseHandle();
}

// Nothing of the body Bullet holds apart (a trigger) or game code has yet to apply.
bool PartsParkable(const PhysicsState& w, const BodySlot& b) {
    // Whatever waits to be placed or refiltered is listed; with nothing listed, as a sync
    // leaves it, the parts need not be read.
    if (w.toPlace.empty() && w.layerDirtyList.empty()) {
        return b.ownObjects == 0;
    }
    for (const ColliderSlot* s : b.attached) {
        if (s->object || s->dirty || s->layerDirty) {
            return false;
        }
    }
    return true;
}

// Where the object may be during the next step, grown by the reach.
Range Reach(const PhysicsState& w, const btCollisionObject& o, const btVector3& lin,
            const btVector3& ang, float dt) {
    btVector3 min, max;
    o.getCollisionShape()->getAabb(o.getWorldTransform(), min, max);
    const btScalar radius = (max - min).length() * btScalar(0.5);
    const btScalar grow = kReach + (lin.length() + ang.length() * radius) * dt * kStepsAhead;
    const btVector3 g(grow, grow, grow);
    return Cover(w, min - g, max + g);
}

void UnparkInOrder(PhysicsState& w, std::vector<BodySlot*>& back) {
    std::sort(back.begin(), back.end(),
              [](const BodySlot* a, const BodySlot* b) { return a->id < b->id; });
    back.erase(std::unique(back.begin(), back.end()), back.end());
    for (BodySlot* b : back) {
        Unpark(w, *b);
    }
}

}  // namespace

void Unpark(PhysicsState& w, BodySlot& b) {
    if (!b.parked) {
        return;
    }
    w.parked.Remove(&b, b.cells);
    b.parked = false;
    BodyMarks::SetRestSteps(*b.body, 0);
    w.world->addRigidBody(b.body.get(), btBroadphaseProxy::DefaultFilter,
                          btBroadphaseProxy::AllFilter);
}

void UnparkNear(PhysicsState& w, const btVector3& min, const btVector3& max) {
    if (w.parked.size() == 0) {
        return;
    }
    std::vector<BodySlot*> back;
    w.parked.ForEachIn(Cover(w, min, max), [&](BodySlot* b) { back.push_back(b); });
    UnparkInOrder(w, back);
}

void UnparkAll(PhysicsState& w) {
    std::vector<BodySlot*> back;
    for (auto& b : w.bodies) {
        if (b && b->parked) {
            back.push_back(b.get());
        }
    }
    UnparkInOrder(w, back);
}

void Carry(PhysicsState& w, BodySlot& b) {
    btTransform t = TransformPose(*b.tr);
    t.setOrigin(t * ToBt(b.com));
    b.body->setWorldTransform(t);
    b.body->setInterpolationWorldTransform(t);
    b.version = b.tr->version();
    // Filed as the broadphase box would be, which Bullet grows by the contact threshold.
    btVector3 min, max;
    b.body->getCollisionShape()->getAabb(t, min, max);
    const btVector3 g(gContactBreakingThreshold, gContactBreakingThreshold,
                      gContactBreakingThreshold);
    const Range cells = Cover(w, min - g, max + g);
    if (cells.Cells() == 0 || cells.Cells() > kMaxBodyCells) {
        Unpark(w, b);
        return;
    }
    w.parked.Remove(&b, b.cells);
    if (!w.parked.Insert(&b, cells)) {
        w.parked.Insert(&b, b.cells);  // where it was filed: the grid held it there
        Unpark(w, b);
        return;
    }
    b.cells = cells;
}

void ForgetParked(PhysicsState& w, BodySlot& b) {
    if (b.parked) {
        w.parked.Remove(&b, b.cells);
        b.parked = false;
    }
}

void WakeTouching(PhysicsState& w, const btCollisionObject& o) {
    btVector3 min, max;
    o.getCollisionShape()->getAabb(o.getWorldTransform(), min, max);
    const btVector3 touch(kTouch, kTouch, kTouch);
    min -= touch;
    max += touch;
    UnparkNear(w, min, max);
    struct Waker : btBroadphaseAabbCallback {
        const btCollisionObject* self = nullptr;
        bool process(const btBroadphaseProxy* proxy) override {
            auto* other = static_cast<btCollisionObject*>(proxy->m_clientObject);
            btRigidBody* body = btRigidBody::upcast(other);
            if (body && body != self && !body->isStaticOrKinematicObject() && !body->isActive()) {
                body->activate(true);
            }
            return true;
        }
    } waker;
    waker.self = &o;
    w.world->getBroadphase()->aabbTest(min, max, waker);
}

void UpdateResting(PhysicsState& w, float dt) {
    // What Bullet holds is what may move; parked bodies are not in it.
    std::vector<Range>& reaches = w.restingScratch.reaches;
    std::vector<btRigidBody*>& resting = w.restingScratch.resting;
    reaches.clear();
    resting.clear();
    Range all{0, 0, -1, -1};
    const btVector3 still(0, 0, 0);
    const btCollisionObjectArray& objects = w.world->getCollisionObjectArray();
    for (int i = 0; i < objects.size(); ++i) {
        btCollisionObject& o = *objects[i];
        // Bullet's own flags tell bodies, triggers and static geometry apart, so that no
        // record of ours is read here: every body is a rigid body, every trigger has no
        // contact response, and the rest is static geometry, which wakes nothing.
        Range r;
        if (btRigidBody* body = btRigidBody::upcast(&o)) {
            if (!body->isStaticOrKinematicObject() && !body->isActive()) {
                resting.push_back(body);
                continue;
            }
            r = Reach(w, o, body->getLinearVelocity(), body->getAngularVelocity(), dt);
        } else if (o.getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE) {
            r = Reach(w, o, still, still, dt);
        } else {
            continue;
        }
        if (r.Cells() == 0) {
            continue;
        }
        all = all.Cells() == 0 ? r
                               : Range{std::min(all.x0, r.x0), std::min(all.z0, r.z0),
                                       std::max(all.x1, r.x1), std::max(all.z1, r.z1)};
        reaches.push_back(r);
    }
    if (all.Cells() > kMaxHotCells) {
        UnparkAll(w);
        return;
    }

    // Cells within reach of anything, one flag each over the box around all reaches.
    const int width = all.x1 - all.x0 + 1;
    std::vector<unsigned char>& hot = w.restingScratch.hot;
    hot.assign(static_cast<size_t>(all.Cells()), 0);
    auto at = [&](int x, int z) {
        return static_cast<size_t>(z - all.z0) * static_cast<size_t>(width) +
               static_cast<size_t>(x - all.x0);
    };
    // Parked bodies in reach are looked up once per cell, however many reaches cover it.
    std::vector<BodySlot*>& back = w.restingScratch.back;
    back.clear();
    const bool anyParked = w.parked.size() > 0;
    for (const Range& r : reaches) {
        for (int z = r.z0; z <= r.z1; ++z) {
            unsigned char* flag = &hot[at(r.x0, z)];
            for (int x = r.x0; x <= r.x1; ++x, ++flag) {
                if (*flag) {
                    continue;
                }
                *flag = 1;
                if (anyParked) {
                    w.parked.ForEachIn(Range{x, z, x, z}, [&](BodySlot* b) { back.push_back(b); });
                }
            }
        }
    }
    auto reached = [&](const Range& r) {
        const int x0 = std::max(r.x0, all.x0);
        const int x1 = std::min(r.x1, all.x1);
        const int z0 = std::max(r.z0, all.z0);
        const int z1 = std::min(r.z1, all.z1);
        for (int z = z0; z <= z1; ++z) {
            for (int x = x0; x <= x1; ++x) {
                if (hot[at(x, z)]) {
                    return true;
                }
            }
        }
        return false;
    };

    UnparkInOrder(w, back);

    // Each test that fails starts the count again, so they may come in any order: first
    // where the body lies, as most resting bodies are within reach of something and need no
    // more reading.
    for (btRigidBody* body : resting) {
        const btBroadphaseProxy* proxy = body->getBroadphaseHandle();
        const Range cells =
            proxy ? Cover(w, proxy->m_aabbMin, proxy->m_aabbMax) : Range{0, 0, -1, -1};
        if (cells.Cells() == 0 || cells.Cells() > kMaxBodyCells || reached(cells)) {
            BodyMarks::SetRestSteps(*body, 0);
            continue;
        }
        BodySlot& b = *static_cast<const ActorInfo*>(body->getUserPointer())->body;
        if (!BodyParkable(b) || !PartsParkable(w, b)) {
            BodyMarks::SetRestSteps(*body, 0);
            continue;
        }
        // A body at the edge of a moving hole's reach would go and come every step.
        const int steps = BodyMarks::RestSteps(*body) + 1;
        if (steps < kSettleSteps) {
            BodyMarks::SetRestSteps(*body, steps);
            continue;
        }
        BodyMarks::SetRestSteps(*body, 0);
        if (!w.parked.Insert(&b, cells)) {
            continue;  // far out of any arena
        }
        w.world->removeRigidBody(body);
        b.cells = cells;
        b.parked = true;
    }
}

}  // namespace engine::detail
