// StringDatabase: the built-in lists of phrase keys. The loading screen shows one of the tips,
// chosen by the match controller; their texts are in the language tables.
#pragma once

#include <string>
#include <vector>

#include "records/hole_lobby_manager.h"

namespace sinkhole {

struct StringDatabase {
    // "TXT_LOADING_TIPS_0" to "TXT_LOADING_TIPS_10", in the order a new player sees them.
    static const std::vector<std::string>& LIST_TIPS();
    // The loading tips of one mode, its own first, then the shared ones that hold in it; for
    // the game's own readouts (EnableModeReadouts).
    static const std::vector<std::string>& ModeTips(HoleLobbyManager::GameMode mode);
};

}  // namespace sinkhole
