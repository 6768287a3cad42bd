/*
 * Binds type names to the match's component classes in the engine's registry, so that content
 * naming one of these strings can be turned into the class registered under it.
 */
#include "core/game_components.h"

#include "core/change_object_layer.h"
#include "core/game_manager.h"
#include "core/hole.h"
#include "core/hole_cannibal_trigger.h"
#include "core/hole_rim.h"
#include "core/match_clock.h"
#include "engine/scene/content.h"
#include "lobby/player_manager.h"
#include "lobby/skin_manager.h"
#include "presentation/transparency_manager.h"
#include "world/falling_object.h"

namespace sinkhole {

// The strings are keys independent of the C++ names: a class may be renamed freely, but a changed
// string no longer matches content written with the old one.
void RegisterMatchComponents(engine::ContentRegistry& registry) {
    registry.Register<Hole>("Hole");
    registry.Register<GameManager>("GameManager");
    registry.Register<MatchClock>("MatchClock");
    registry.Register<ChangeObjectLayer>("ChangeObjectLayer");
    registry.Register<HoleCannibalTrigger>("HoleCannibalTrigger");
    registry.Register<HoleRim>("HoleRim");
    registry.Register<FallingObject>("FallingObject");
    registry.Register<TransparencyManager>("TransparencyManager");
    registry.Register<SkinManager>("SkinManager");
    registry.Register<PlayerManager>("PlayerManager");
}

}  // namespace sinkhole
