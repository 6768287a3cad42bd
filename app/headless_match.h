// Matches without a window, the player's way: the lobby starts, its play button is pressed (in
// the mode of --mode, if given), frames of 1/60 s run until the end screen is up (or the match
// ended without one, or the frame limit), and its continue leads back to the lobby; --rounds
// times. The report is the last match's.
#pragma once

#include <nlohmann/json.hpp>

#include "app/options.h"

namespace engine {
class Runtime;
}

namespace sinkhole {

class InputTape;

// The widgets as the last match's end screen showed them once its animations were done. A
// headless run goes on to the lobby after it, so this, not the lobby, is what its --ui-dump
// writes (a runtime record; null when no end screen came up).
// A false finding of clang-tidy 14 on the implicit members of a type holding an nlohmann::json:
// its exception analysis stops at no noexcept bound.
// NOLINTNEXTLINE(bugprone-exception-escape)
struct EndScreenWidgets {
    nlohmann::json dump;
};

// Returns the exit code. With a tape, the steering is recorded on it, or (for a replay) the
// frames come from it and the run stops when they are over.
int RunHeadlessMatch(engine::Runtime& rt, const Options& options, InputTape* tape = nullptr);

}  // namespace sinkhole
