// How far a run nobody watches (headless) lets the road go: how long it looks at the lobby, how
// long a match may last, and how long it waits for an end screen that may never come.
#pragma once

#include "core/mode_rules.h"
#include "records/hole_lobby_manager.h"

namespace sinkhole {

// The lobby is looked at for this many frames before its play button is pressed, as a player
// would look first.
inline constexpr int kUnattendedLobbyFrames = 30;
// No lobby takes longer than this many frames to start.
inline constexpr int kUnattendedLobbyStartFrames = 600;
// No match runs longer than this much game time, whatever happens in it.
inline constexpr double kUnattendedHardLimitSeconds = 1800.0;
// After an end, the run waits this long for the end screen before going on without it.
inline constexpr double kUnattendedQuietEndSeconds = 3.0;
// A match with no end of its own stops after this much game time from its start.
inline constexpr double kOpenEndedSeconds = 120.0;

// The modes whose matches have no end of their own.
inline bool HasNoEndOfItsOwn(HoleLobbyManager::GameMode mode) {
    return ModeRules::For(mode).openEnded;
}

}  // namespace sinkhole
