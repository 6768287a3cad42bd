// Where play is pressed on a tape: a recording marks the frame after which the lobby's play was
// pressed, for every match, and what the lobby and the settings had set; a replay sets the same
// before it presses play there, so that each match begins on the same frame with the same clock,
// lobby traffic and choices.
#pragma once

namespace engine {
class Runtime;
}

namespace sinkhole {

class InputTape;

// Before each frame of a recording: marks the press once play has been pressed, and expects the
// next one once the lobby waits for play again.
void MarkPressOnTape(engine::Runtime& rt, InputTape* tape);
// A replay at its next recorded press: sets the lobby's recorded choices, the settings and the
// screen, then presses play and moves the tape on to the press after; false when the lobby has
// no play button.
bool PressPlayAsRecorded(engine::Runtime& rt, InputTape& tape);

}  // namespace sinkhole
