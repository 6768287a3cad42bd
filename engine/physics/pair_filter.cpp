/*
 * Decides from the user pointers on Bullet's objects and shapes whether a pair is worth testing,
 * first for whole objects and then for the child shapes of compounds. Both filters let a pair
 * through when either side carries no info.
 */
#include "engine/physics/pair_filter.h"

#include "engine/physics/bullet_convert.h"
#include "engine/physics/physics_slots.h"

namespace engine::detail {

bool LayerFilter::needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const {
    const auto* o0 = static_cast<const btCollisionObject*>(p0->m_clientObject);
    const auto* o1 = static_cast<const btCollisionObject*>(p1->m_clientObject);
    const auto* a = static_cast<const ActorInfo*>(o0->getUserPointer());
    const auto* b = static_cast<const ActorInfo*>(o1->getUserPointer());
    if (!a || !b) {
        return true;
    }
    // With an owner on a, only the same owner excludes the pair; without one, b must be ownerless
    // too and share its root.
    if (a->owner ? a->owner == b->owner : (!b->owner && a->root == b->root)) {
        return false;
    }
    if (a->trigger || b->trigger) {
        // A trigger reports bodies (dynamic or kinematic) and other triggers, never static
        // geometry: that would only cost overlap tests against the ground and walls.
        const bool aStatic = !a->owner && !a->trigger;
        const bool bStatic = !b->owner && !b->trigger;
        if (aStatic || bStatic) {
            return false;
        }
    } else if (!a->dynamic && !b->dynamic) {
        return false;
    }
    // One direction is enough because the layer matrix is symmetric.
    return (a->touch & b->layers) != 0;
}

bool ChildShapesTouch(const btCollisionShape* s0, const btCollisionShape* s1) {
    const auto* i0 = static_cast<const ShapeInfo*>(s0->getUserPointer());
    const auto* i1 = static_cast<const ShapeInfo*>(s1->getUserPointer());
    if (!i0 || !i1) {
        return true;
    }
    // Object masks combine all colliders of a body, so a pair of bodies can pass while this pair
    // of children must not.
    return (i0->touch & LayerBit(i1->layer)) != 0;
}

}  // namespace engine::detail
