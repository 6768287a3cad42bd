// Registration of the world's component types (swallowable objects, the map and its scenery,
// the traffic, the bot controllers) with the content registry.
#pragma once

namespace engine {
class ContentRegistry;
}

namespace sinkhole {

void RegisterWorldComponents(engine::ContentRegistry& registry);

}  // namespace sinkhole
