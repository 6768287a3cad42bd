// The road around a match as the player takes it: into the lobby (at the start, or by the end
// screen's continue), and the lobby's play button. The flow drives the lobby through these, the
// way a player's presses would.
#pragma once

#include <string>

namespace engine {
class Runtime;
}

namespace sinkhole {

constexpr const char* kLobbyScene = "Lobby";

// Loads the lobby in place of whatever is loaded (the match goes the way its continue button
// sends it); false, with the error on stderr, when the lobby cannot be loaded.
bool EnterLobby(engine::Runtime& rt);
// True once the lobby has started (its record is fresh and its screen built).
bool LobbyReady(engine::Runtime& rt);
// Presses the play button; `mode` (a mode name, or empty for the lobby's own) is made the
// lobby's mode first. A bigger-start offer that opens instead is declined, which starts the
// match. False when the lobby has no play button.
bool PressPlay(engine::Runtime& rt, const std::string& mode);

}  // namespace sinkhole
