// Which colliders overlap each trigger, decided in Bullet's collision pass of the step from the
// broadphase pairs (already filtered by layer and owner): a yes-or-no intersection test of the
// trigger's shape against each child shape of the other object (exact closed forms where the
// shapes have them), with no contact points and no penetration depth, which nobody reads.
// Pairs of solid objects get Bullet's own narrowphase.
// Internal to the physics units.
#pragma once

#include <vector>

#include <btBulletCollisionCommon.h>

#include "engine/physics/physics_slots.h"
#include "engine/physics/trigger_tracker.h"

namespace engine::detail {

class TriggerDispatcher final : public btCollisionDispatcher {
  public:
    explicit TriggerDispatcher(btCollisionConfiguration* config);
    // Overlaps found by the collision passes since the list was last emptied; the trigger
    // tracker takes them from here and hands back the storage.
    std::vector<TriggerPair>& overlaps() { return overlaps_; }

  private:
    static void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                             const btDispatcherInfo& info);
    void TestTrigger(ColliderSlot& s, const btCollisionObject& other);

    std::vector<TriggerPair> overlaps_;
};

}  // namespace engine::detail
