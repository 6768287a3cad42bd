// Matches without a window, the player's way: the flow (see Flow) is stepped with frames of
// 1/60 s, nobody watching: the lobby starts, its play button is pressed (in the mode of --mode,
// if given), the match runs until the end screen is up (or the match ended without one, or a
// limit), and its continue leads back to the lobby; --rounds times. The report is the last
// match's.
#pragma once

#include "app/options.h"

namespace engine {
class Runtime;
}

namespace sinkhole {

class InputTape;

// Returns the exit code. With a tape, the steering is recorded on it, or (for a replay) the
// frames come from it and the run stops when they are over.
int RunHeadlessMatch(engine::Runtime& rt, const Options& options, InputTape* tape = nullptr);

}  // namespace sinkhole
