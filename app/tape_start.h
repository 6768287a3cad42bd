// Where play is pressed on a tape: a recording marks the frame after which the lobby's play was
// pressed and what the lobby had set; a replay sets the same before it presses play there, so
// that the match begins on the same frame with the same clock, lobby traffic and choices.
#pragma once

namespace engine {
class Runtime;
}

namespace sinkhole {

class InputTape;

// Before each frame of a recording: marks the press once play has been pressed.
void MarkPressOnTape(engine::Runtime& rt, InputTape* tape);
// A replay at its recorded press: sets the lobby's recorded choices and the screen, then presses
// play; false when the lobby has no play button.
bool PressPlayAsRecorded(engine::Runtime& rt, const InputTape& tape);

}  // namespace sinkhole
