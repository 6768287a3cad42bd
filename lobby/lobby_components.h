// Registration of the lobby's and the shared utilities' component types (object pool, test
// cells, the lobby's screens) with the content registry.
#pragma once

namespace engine {
class ContentRegistry;
}

namespace sinkhole {

void RegisterLobbyComponents(engine::ContentRegistry& registry);

}  // namespace sinkhole
