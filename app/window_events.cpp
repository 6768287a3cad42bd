/*
 * Sends one SDL event down two independent paths: PressOf turns it into at most one press for the
 * flow, and the UI converter into at most one widget event. Neither path consumes the event for
 * the other, so one key may reach both. Presses are appended in arrival order, and emptying the
 * list is left to the caller.
 */
#include "app/window_events.h"

#include <optional>

#include <SDL.h>

#include "engine/ui/ui_sdl_events.h"
#include "engine/ui/ui_system.h"

namespace sinkhole {

namespace {

std::optional<FlowPress> PressOf(const SDL_Event& e) {
    switch (e.type) {
        case SDL_QUIT:
            return FlowPress::Close;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                return FlowPress::FocusLost;
            }
            return std::nullopt;
        case SDL_KEYDOWN: {
            const SDL_Keycode k = e.key.keysym.sym;
            if (k == SDLK_ESCAPE) {
                // Escape is tested before the repeat and Alt filter, so a held Escape still gives
                // a press, but a distinct one the flow can tell from a fresh stroke.
                return e.key.repeat ? FlowPress::EscapeHeld : FlowPress::Escape;
            }
            // Alt+Enter switches to the full screen instead.
            if (e.key.repeat || (e.key.keysym.mod & KMOD_ALT) != 0) {
                // Other held keys give nothing, so holding Enter confirms once.
                return std::nullopt;
            }
            if (k == SDLK_RETURN || k == SDLK_KP_ENTER || k == SDLK_SPACE) {
                return FlowPress::Confirm;
            }
            return std::nullopt;
        }
        case SDL_CONTROLLERBUTTONDOWN:
            if (e.cbutton.button == SDL_CONTROLLER_BUTTON_BACK) {
                return FlowPress::Back;
            }
            if (e.cbutton.button == SDL_CONTROLLER_BUTTON_A ||
                e.cbutton.button == SDL_CONTROLLER_BUTTON_START) {
                return FlowPress::Confirm;
            }
            return std::nullopt;
        default:
            return std::nullopt;
    }
}

}  // namespace

void TakeWindowEvent(const void* sdlEvent, int w, int h, engine::UiSystem& widgets,
                     FlowInput& input) {
    if (auto press = PressOf(*static_cast<const SDL_Event*>(sdlEvent))) {
        input.presses.push_back(*press);
    }
    if (auto e = engine::UiEventFromSdl(sdlEvent, w, h)) {
        widgets.QueueEvent(*e);
    }
}

}  // namespace sinkhole
