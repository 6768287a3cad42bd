#include "lobby/hole_lobby_manager.h"

#include "engine/runtime.h"

namespace sinkhole {

HoleLobbyManager& HoleLobbyManager::Instance() {
    return engine::Runtime::Get().Service<HoleLobbyManager>();
}

HoleLobbyManager& HoleLobbyManager::ResetInstance() {
    engine::Runtime::Get().ResetService<HoleLobbyManager>();
    return Instance();
}

const char* HoleLobbyManager::ModeName(GameMode m) {
    switch (m) {
        case GameMode::Timer:
            return "Timer";
        case GameMode::Multiplayer:
            return "Multiplayer";
        case GameMode::BattleRoyale:
            return "BattleRoyale";
        case GameMode::SpeedRun:
            return "SpeedRun";
    }
    return "Timer";
}

std::optional<HoleLobbyManager::GameMode> HoleLobbyManager::ModeFromName(const std::string& name) {
    for (GameMode m :
         {GameMode::Timer, GameMode::Multiplayer, GameMode::BattleRoyale, GameMode::SpeedRun}) {
        if (name == ModeName(m)) {
            return m;
        }
    }
    return std::nullopt;
}

}  // namespace sinkhole
