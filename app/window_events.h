// The window's events as the game takes them: pointer, key and pad events for the widgets, and
// the presses the flow decides on (Enter, Escape, a pad's Back, the focus leaving, closing).
#pragma once

#include "app/flow_press.h"

namespace engine {
class UiSystem;
}

namespace sinkhole {

// `sdlEvent` is a const SDL_Event*; touch positions are scaled to a window of w x h pixels.
void TakeWindowEvent(const void* sdlEvent, int w, int h, engine::UiSystem& widgets,
                     FlowInput& input);

}  // namespace sinkhole
