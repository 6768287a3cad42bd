/*
 * Holds a fixed table of what the display shows in each mode and hands out references into it.
 * Current picks the row from the lobby record on each call, so a changed mode or switch takes
 * effect at the next call.
 */
#include "presentation/mode_readouts.h"

#include <cstddef>

#include "core/mode_rules.h"

namespace sinkhole {

namespace {
// In the enum's order, so that a mode indexes its row.
constexpr ModeReadouts kReadouts[] = {
    {.mode = GameMode::Timer,
     .clock = true,
     .clearance = false,
     .remainingHoles = false,
     .kills = true,
     .loadingTitleKey = "TXT_LOADING_TIMER_TITLE",
     .loadingDescKey = "TXT_LOADING_TIMER_DESC"},
    {.mode = GameMode::Multiplayer,
     .clock = false,
     .clearance = false,
     .remainingHoles = false,
     .kills = true,
     .loadingTitleKey = "TXT_LOADING_MULTI_TITLE",
     .loadingDescKey = "TXT_LOADING_MULTI_DESC"},
    {.mode = GameMode::BattleRoyale,
     .clock = false,
     .clearance = false,
     .remainingHoles = true,
     .kills = true,
     .loadingTitleKey = "TXT_LOADING_BR_TITLE",
     .loadingDescKey = "TXT_LOADING_BR_DESC"},
    {.mode = GameMode::SpeedRun,
     .clock = false,
     .clearance = true,
     .remainingHoles = false,
     .kills = false,
     .loadingTitleKey = "TXT_LOADING_SOLO_TITLE",
     .loadingDescKey = "TXT_LOADING_SOLO_DESC"},
};

// For indexes by the enum's value, so a row out of order would show another mode's boxes; this
// stops the build instead.
static_assert(OneRowPerModeInOrder(kReadouts), "one row per game mode, in the enum's order");
}  // namespace

// `mode` must be one of the enum's values, as the index is not checked.
const ModeReadouts& ModeReadouts::For(GameMode mode) {
    return kReadouts[static_cast<size_t>(mode)];
}

const ModeReadouts* ModeReadouts::Current() {
    const HoleLobbyManager& record = HoleLobbyManager::Instance();
    return record.EnableModeReadouts() ? &For(record.CurrentGameMode()) : nullptr;
}

}  // namespace sinkhole
