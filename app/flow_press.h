// What the player pressed, as a way of running tells the flow, and what Escape, a pad's Back and
// the window losing the focus do wherever the road stands: this is the one place that decides
// them. Escape pauses a match and resumes it, goes on from the end screen as its continue does,
// closes the lobby's settings or its quit question, and otherwise asks in the lobby before the
// game is left; where nothing takes it (the match loading), it quits. A pad's Back does the same
// but never asks nor quits. The focus leaving the window pauses a match.
#pragma once

#include <vector>

namespace engine {
class Runtime;
}

namespace sinkhole {

enum class FlowPress {
    Confirm,     // Enter, Space, a pad's A or Start: play in the lobby, continue at the end screen
    Escape,      // the Escape key
    EscapeHeld,  // the Escape key repeating while it is held
    Back,        // a pad's Back button
    FocusLost,   // the window lost the focus
    Close,       // the window was closed
};

// One frame's presses, in the order they were made.
struct FlowInput {
    std::vector<FlowPress> presses;
};

enum class PressAnswer {
    None,      // nothing took it
    Taken,     // a panel took it (a pause, a resume, the settings closed, the question asked)
    Continue,  // it goes on as a confirm does (the end screen's continue)
    Quit,      // the game quits
};

// Answers Escape, Back and FocusLost where the road stands now (None for the others). Without
// `pauseOnFocusLoss` the focus leaving the window is not taken.
PressAnswer AnswerPanelPress(engine::Runtime& rt, FlowPress press, bool pauseOnFocusLoss);

// Answers Enter where a lobby panel holds it: true when the quit question took it.
bool AnswerQuitQuestion(engine::Runtime& rt);

}  // namespace sinkhole
