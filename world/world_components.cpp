/*
 * Gathers the world's registrations behind one call, delegating the map, traffic and bot groups to
 * their own functions and adding FallingObject itself.
 */
#include "world/world_components.h"

#include "engine/scene/content.h"
#include "world/bot_registration.h"
#include "world/falling_object.h"
#include "world/map_registration.h"
#include "world/traffic_registration.h"

namespace sinkhole {

void RegisterWorldComponents(engine::ContentRegistry& registry) {
    RegisterWorldMapComponents(registry);
    RegisterWorldTrafficComponents(registry);
    registry.Register<FallingObject>("FallingObject");
    RegisterBotComponents(registry);
}

}  // namespace sinkhole
