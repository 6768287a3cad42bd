#include "engine/physics/trigger_overlaps.h"

#include <BulletCollision/BroadphaseCollision/btDbvt.h>

#include "engine/physics/convex_overlap.h"
#include "engine/physics/pair_filter.h"

namespace engine::detail {

namespace {
// Every trigger is made without contact response: two objects that both respond make a solid
// pair, told from the Bullet objects the pass reads anyway, without a look at our records.
bool MayBeTrigger(const btCollisionObject* obj) {
    return !obj->hasContactResponse();
}

ColliderSlot* TriggerOf(const btCollisionObject* obj) {
    const auto* actor = static_cast<const ActorInfo*>(obj->getUserPointer());
    return actor && actor->trigger ? actor->single : nullptr;
}
}  // namespace

TriggerDispatcher::TriggerDispatcher(btCollisionConfiguration* config)
    : btCollisionDispatcher(config) {
    setNearCallback(&TriggerDispatcher::NearCallback);
}

void TriggerDispatcher::NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                                     const btDispatcherInfo& info) {
    const auto* o0 = static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
    const auto* o1 = static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
    ColliderSlot* t0 = MayBeTrigger(o0) ? TriggerOf(o0) : nullptr;
    ColliderSlot* t1 = MayBeTrigger(o1) ? TriggerOf(o1) : nullptr;
    if (!t0 && !t1) {
        defaultNearCallback(pair, dispatcher, info);
        return;
    }
    if (!dispatcher.needsCollision(o0, o1)) {
        return;
    }
    auto& self = static_cast<TriggerDispatcher&>(dispatcher);
    if (t0) {
        self.TestTrigger(*t0, *o1);
    } else {
        self.TestTrigger(*t1, *o0);
    }
}

void TriggerDispatcher::TestTrigger(ColliderSlot& s, const btCollisionObject& other) {
    const btCollisionShape* triggerShape = s.object->getCollisionShape();
    if (!triggerShape->isConvex()) {
        return;
    }
    const auto& convex = *static_cast<const btConvexShape*>(triggerShape);
    const btTransform& ts = s.object->getWorldTransform();
    // Tested only when it would be reported: parts of one body or of one object never report
    // each other, and a hole's triggers touch its own rim by design.
    auto test = [&](int child, const btConvexShape& shape, const btTransform& pose) {
        ColliderSlot* o = ResolveSlot(&other, child);
        if (!o || o == &s || !o->collider || (o->owner && o->owner == s.owner) || o->tr == s.tr ||
            !ConvexShapesOverlap(convex, ts, shape, pose)) {
            return;
        }
        const bool sFirst = s.id < o->id;
        ColliderSlot& a = sFirst ? s : *o;
        ColliderSlot& b = sFirst ? *o : s;
        overlaps_.push_back({{a.id, b.id}, a.collider, b.collider});
    };
    const btCollisionShape* shape = other.getCollisionShape();
    const btTransform& to = other.getWorldTransform();
    if (shape->isCompound()) {
        const auto& compound = *static_cast<const btCompoundShape*>(shape);
        auto testChild = [&](int i) {
            const btCollisionShape* child = compound.getChildShape(i);
            if (!child->isConvex() || !ChildShapesTouch(triggerShape, child)) {
                return;
            }
            test(i, *static_cast<const btConvexShape*>(child), to * compound.getChildTransform(i));
        };
        // The children near the trigger come from the compound's own box tree, searched with
        // the trigger's box in the compound's frame (a hole's rim has 64 children).
        btVector3 lo, hi;
        convex.getAabb(to.inverseTimes(ts), lo, hi);
        if (const btDbvt* tree = compound.getDynamicAabbTree(); tree && tree->m_root) {
            struct Near final : btDbvt::ICollide {
                explicit Near(decltype(testChild)& t) : test(t) {}
                void Process(const btDbvtNode* leaf) override { test(leaf->dataAsInt); }
                decltype(testChild)& test;
            } nearChildren(testChild);
            tree->collideTV(tree->m_root, btDbvtVolume::FromMM(lo, hi), nearChildren);
        } else {
            for (int i = 0; i < compound.getNumChildShapes(); ++i) {
                btVector3 clo, chi;
                compound.getChildShape(i)->getAabb(compound.getChildTransform(i), clo, chi);
                if (TestAabbAgainstAabb2(lo, hi, clo, chi)) {
                    testChild(i);
                }
            }
        }
    } else if (shape->isConvex()) {
        test(-1, *static_cast<const btConvexShape*>(shape), to);
    }
}

}  // namespace engine::detail
