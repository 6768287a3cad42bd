/*
 * Reads the lobby manager's mode afresh on each call, caching nothing here.
 */
#include "core/current_mode_rules.h"

#include "records/hole_lobby_manager.h"

namespace sinkhole {

const ModeRules& CurrentModeRules() {
    return ModeRules::For(HoleLobbyManager::Instance().CurrentGameMode());
}

}  // namespace sinkhole
