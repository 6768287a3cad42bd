// Registration of the lobby's and the shared utilities' component types (skins, ranks, object
// pool, test cells) with the content registry.
#pragma once

namespace engine {
class ContentRegistry;
}

namespace sinkhole {

void RegisterLobbyComponents(engine::ContentRegistry& registry);

}  // namespace sinkhole
