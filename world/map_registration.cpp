/*
 * Ties each component type to its scene name; a name changed here no longer matches scene files
 * that use the old one.
 */
#include "world/map_registration.h"

#include "engine/scene/content.h"
#include "world/map.h"
#include "world/map_spawn_point.h"
#include "world/rotate.h"
#include "world/sea.h"

namespace sinkhole {

void RegisterWorldMapComponents(engine::ContentRegistry& registry) {
    registry.Register<Map>("Map");
    registry.Register<MapSpawnPoint>("MapSpawnPoint");
    registry.Register<Sea>("Sea");
    registry.Register<Rotate>("Rotate");
}

}  // namespace sinkhole
