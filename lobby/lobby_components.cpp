#include "lobby/lobby_components.h"

#include "engine/scene/content.h"
#include "lobby/player_manager.h"
#include "lobby/skin_manager.h"
#include "lobby/utility_components.h"

namespace sinkhole {

void RegisterLobbyComponents(engine::ContentRegistry& registry) {
    RegisterUtilityComponents(registry);
    registry.Register<SkinManager>("SkinManager");
    registry.Register<PlayerManager>("PlayerManager");
}

}  // namespace sinkhole
