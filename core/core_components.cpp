/*
 * Binds the core component classes to the names content files use, after the profile's own
 * registration has run. Each string is a lookup key, so changing one means changing the files that
 * name it too.
 */
#include "core/core_components.h"

#include "core/change_object_layer.h"
#include "core/game_manager.h"
#include "core/hole.h"
#include "core/hole_cannibal_trigger.h"
#include "core/hole_rim.h"
#include "core/match_clock.h"
#include "core/player_data.h"
#include "engine/scene/content.h"

namespace sinkhole {

void RegisterCoreComponents(engine::ContentRegistry& registry) {
    RegisterProfileComponents(registry);
    registry.Register<Hole>("Hole");
    registry.Register<GameManager>("GameManager");
    registry.Register<MatchClock>("MatchClock");
    registry.Register<ChangeObjectLayer>("ChangeObjectLayer");
    registry.Register<HoleCannibalTrigger>("HoleCannibalTrigger");
    registry.Register<HoleRim>("HoleRim");
}

}  // namespace sinkhole
