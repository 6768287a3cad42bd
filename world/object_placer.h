// ObjectPlacer: spreads copies of templates over an area without overlaps. Each candidate pose
// comes from a randomizer and is tested by an invisible probe copy of the template for one
// physics step; placed rigid bodies stay frozen until the whole batch is done and are released
// together when onComplete is raised. Derived placers choose the area and the counts.
#pragma once

#include <functional>
#include <vector>

#include "engine/object/component.h"
#include "engine/scene/field_visitor.h"
#include "world/position_check.h"

namespace sinkhole {

class ObjectPlacer : public engine::Component {
  public:
    using Randomizer = std::function<void(PositionCheck&)>;

    // Raised once when a whole batch is finished; subscribers stay subscribed.
    std::vector<std::function<void()>> onComplete;

    // Places `spawnCount` split evenly over the templates (the remainder is dropped); every
    // template has its own `maximumRetry` failed tries.
    engine::Routine SpawnObjects(std::vector<engine::PrefabRef> prefabsToSpawn,
                                 Randomizer randomizeDelegate, int spawnCount, int maximumRetry);
    engine::Routine SpawnObject(engine::PrefabRef prefabToSpawn, Randomizer randomizeDelegate,
                                int spawnCount, int maximumRetry, bool allowOverdraw);

    // Copies placed by this placer so far, in placement order.
    const std::vector<engine::ObjectRef<engine::GameObject>>& Placed() const { return placed_; }

  private:
    void RaiseComplete();
    std::vector<engine::ObjectRef<engine::GameObject>> placed_;
};

}  // namespace sinkhole
