// What a page's script may ask the running game between two frames: the widgets on screen (as
// --ui-dump writes them), the match's phase and where the player's hole is. The browser test
// finds the buttons it taps by their widgets and sees the hole move under a drag or a pad.
#pragma once

namespace engine {
class Runtime;
}

namespace sinkhole {

// Answers the page once a frame if it has asked (Module.sinkholeAsked set): calls
// Module.sinkholeAnswer with the answer as JSON text, and clears the question.
void AnswerPageProbe(engine::Runtime& rt);

}  // namespace sinkhole
