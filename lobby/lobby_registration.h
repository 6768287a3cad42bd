// Registration of the lobby scene's components for content files.
#pragma once

namespace engine {
class ContentRegistry;
}

namespace sinkhole {

void RegisterLobbyComponents(engine::ContentRegistry& registry);

}  // namespace sinkhole
