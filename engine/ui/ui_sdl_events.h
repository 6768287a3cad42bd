// Translation of SDL's mouse, touch, keyboard and gamepad events into widget events: presses
// and releases where they happen, Tab and the arrows or the pad's cross to move the focus, Enter,
// Space or the pad's A to press the focused button; while a text field is being edited, the
// keyboard types into it instead.
#pragma once

#include <optional>

#include "engine/ui/ui_system.h"

namespace engine {

// `sdlEvent` is a const SDL_Event*; touch positions are scaled to a window of w x h pixels.
std::optional<UiEvent> UiEventFromSdl(const void* sdlEvent, int w, int h);

// Hands the event to the text field being edited in `rt`, if any: typed text, Backspace, Enter
// (commit) and Escape (cancel); it takes every other key too, so that nothing else acts on a
// key typed into it. A press anywhere cancels the editing and goes on to the widgets. True when
// the event was taken.
bool TextFieldTakesSdlEvent(Runtime& rt, const void* sdlEvent);

}  // namespace engine
