// A match without a window: the match scene is loaded with the chosen mode, frames of 1/60 s
// run until the end screen is up (or the match ended without one, or the frame limit), and the
// report is written.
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
