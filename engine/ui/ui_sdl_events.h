// Translation of SDL's mouse, touch, keyboard and gamepad events into widget events: presses
// and releases where they happen, Tab and the arrows or the pad's cross to move the focus, Enter,
// Space or the pad's A to press the focused button.
#pragma once

#include <optional>

#include "engine/ui/ui_system.h"

namespace engine {

// `sdlEvent` is a const SDL_Event*; touch positions are scaled to a window of w x h pixels.
std::optional<UiEvent> UiEventFromSdl(const void* sdlEvent, int w, int h);

}  // namespace engine
