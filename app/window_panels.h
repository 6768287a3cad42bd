// The window's keys and events for the game's panels: Escape (or a pad's Back) pauses a match
// and resumes it, or closes the lobby's settings; the window losing the focus pauses a match.
// Anything else, and Escape where no panel takes it, is left to the caller (Escape then quits).
#pragma once

namespace engine {
class Runtime;
}

namespace sinkhole {

// `sdlEvent` is a const SDL_Event*. True when the event was taken for a panel. Without
// `pauseOnFocusLoss` the focus leaving the window is not taken.
bool HandlePanelEvent(engine::Runtime& rt, const void* sdlEvent, bool pauseOnFocusLoss = true);

}  // namespace sinkhole
