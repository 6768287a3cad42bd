// Makes the map and scenery components nameable in scene files ("Map", "MapSpawnPoint", "Sea",
// "Rotate").
#pragma once

namespace engine {
class ContentRegistry;
}

namespace sinkhole {

void RegisterWorldMapComponents(engine::ContentRegistry& registry);

}  // namespace sinkhole
