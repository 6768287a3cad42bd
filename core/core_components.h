// Registration of the match core's component types (the hole, the match controller and clock,
// the profile) with the content registry, so that scene and prefab files can name them.
#pragma once

namespace engine {
class ContentRegistry;
}

namespace sinkhole {

void RegisterCoreComponents(engine::ContentRegistry& registry);

}  // namespace sinkhole
