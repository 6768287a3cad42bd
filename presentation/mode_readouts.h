// ModeReadouts: what the match display shows of each mode when the game's own readouts are on
// (the EnableModeReadouts switch): which in-match boxes are up, and the loading screen's title
// and description. One row per mode; with the switch off the display shows the same boxes and
// battle-royale texts in every mode.
#pragma once

#include "records/hole_lobby_manager.h"  // GameMode

namespace sinkhole {

struct ModeReadouts {
    GameMode mode;
    bool clock;           // the match clock (`timer`)
    bool clearance;       // the clearance bar with its percentage and best (`progress`)
    bool remainingHoles;  // how many holes are left (`players`)
    bool kills;           // the kill counter (`kill`)
    const char* loadingTitleKey;
    const char* loadingDescKey;

    static const ModeReadouts& For(GameMode mode);
    // The row of the mode being played when the switch is on; null when it is off.
    static const ModeReadouts* Current();
};

}  // namespace sinkhole
