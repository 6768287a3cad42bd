// The game in a real window: the window steps the road (see Flow) once per frame, handing it the
// presses its events make and its steering (or the autopilot's), and shows each frame, drawn by
// the renderer from the follow camera with the display on top. At the end screen its buttons,
// Enter or Space play again and Escape quits; during the match Escape or the window losing the
// focus pauses it.
#pragma once

#include "app/options.h"

namespace engine {
class Runtime;
}

namespace sinkhole {

class InputTape;

// The window the match opens without --window, in pixels: a phone's portrait screen, shrunk to
// fit a screen that is not tall enough.
inline constexpr int kWindowWidth = 720;
inline constexpr int kWindowHeight = 1280;

// Returns the exit code: 0 when the player quits (or --frames / --screenshot are done), 1 when
// no window can be opened or a screenshot not written, 2 on broken content.
// A tape records the steering of the first match (see InputTape).
int RunWindowedMatch(engine::Runtime& rt, const Options& options, InputTape* tape = nullptr);

}  // namespace sinkhole
