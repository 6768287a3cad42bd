// A match without a window: the match scene is loaded with the chosen mode, frames of 1/60 s
// run until the end screen is up (or the match ended without one, or the frame limit), and the
// report is written.
#pragma once

#include "app/options.h"

namespace engine {
class Runtime;
}

namespace sinkhole {

// Returns the exit code.
int RunHeadlessMatch(engine::Runtime& rt, const Options& options);

}  // namespace sinkhole
