// Makes the placement and traffic components nameable in scene and prefab files.
#pragma once

namespace engine {
class ContentRegistry;
}

namespace sinkhole {

void RegisterWorldTrafficComponents(engine::ContentRegistry& registry);

}  // namespace sinkhole
