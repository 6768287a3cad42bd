#include "engine/physics/trigger_overlaps.h"

namespace engine::detail {

std::vector<TriggerPair> CollectTriggerOverlaps(PhysicsState& w) {
    std::vector<TriggerPair> found;
    btOverlappingPairCache* worldPairs = w.world->getPairCache();
    btManifoldArray manifolds;
    for (auto& sp : w.colliders) {
        ColliderSlot& s = *sp;
        if (!s.trigger || !s.object) {
            continue;
        }
        auto* ghost = static_cast<btPairCachingGhostObject*>(s.object.get());
        btBroadphasePairArray& near = ghost->getOverlappingPairCache()->getOverlappingPairArray();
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
                    ColliderSlot* o = ResolveSlot(other, ghostFirst ? pt.m_index1 : pt.m_index0);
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
    return found;
}

}  // namespace engine::detail
