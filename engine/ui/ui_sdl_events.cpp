/*
 * Handles an SDL event in two steps: TextFieldTakesSdlEvent offers it to the field being edited,
 * and UiEventFromSdl turns it into a widget event or nothing. The first has to be asked first, and
 * a true result has to end the handling, or a key typed into a field would also move the focus or
 * press a button. Both cast the pointer straight to SDL_Event and keep nothing between calls.
 */
#include "engine/ui/ui_sdl_events.h"

#include <SDL.h>

#include "engine/ui/text_field.h"

namespace engine {

bool TextFieldTakesSdlEvent(Runtime& rt, const void* sdlEvent) {
    const SDL_Event& e = *static_cast<const SDL_Event*>(sdlEvent);
    // Most events are pointer motion: they are let go before the scene is searched.
    const bool key = e.type == SDL_KEYDOWN || e.type == SDL_KEYUP;
    const bool press = e.type == SDL_MOUSEBUTTONDOWN || e.type == SDL_FINGERDOWN;
    if (!key && !press && e.type != SDL_TEXTINPUT) {
        return false;
    }
    TextField* field = TextField::Editing(rt);
    if (!field) {
        return false;
    }
    // A touch may arrive both as a finger event and as a mouse event: the first cancels, and the
    // second then finds no field being edited.
    if (press) {
        field->Cancel();
        return false;
    }
    // Characters come from the text event and not from the key, because SDL has already applied
    // the keyboard layout and input method there.
    if (e.type == SDL_TEXTINPUT) {
        field->Type(e.text.text);
    } else if (e.type == SDL_KEYDOWN) {
        switch (e.key.keysym.sym) {
            case SDLK_BACKSPACE:
                field->Backspace();
                break;
            case SDLK_RETURN:
            case SDLK_KP_ENTER:
                field->Commit();
                break;
            case SDLK_ESCAPE:
                field->Cancel();
                break;
            default:
                break;
        }
    }
    // Key releases and keys without a case above count as taken too, so Tab does not move the
    // focus during editing.
    return true;
}

std::optional<UiEvent> UiEventFromSdl(const void* sdlEvent, int w, int h) {
    const SDL_Event& e = *static_cast<const SDL_Event*>(sdlEvent);
    using T = UiEvent::Type;
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // A finger on a touch screen also arrives as a touch event.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) {
                return std::nullopt;
            }
            // Mouse positions are passed on as they come; only touch positions need w and h.
            return UiEvent{e.type == SDL_MOUSEBUTTONDOWN ? T::PointerDown : T::PointerUp,
                           static_cast<float>(e.button.x), static_cast<float>(e.button.y)};
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) {
                return std::nullopt;
            }
            return UiEvent{T::PointerMove, static_cast<float>(e.motion.x),
                           static_cast<float>(e.motion.y)};
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION: {
            const T t = e.type == SDL_FINGERDOWN
                            ? T::PointerDown
                            : (e.type == SDL_FINGERUP ? T::PointerUp : T::PointerMove);
            // SDL gives touch positions as fractions of the window: 0.5 in a width of 1280 is 640.
            return UiEvent{t, e.tfinger.x * static_cast<float>(w),
                           e.tfinger.y * static_cast<float>(h)};
        }
        case SDL_KEYDOWN: {
            const SDL_Keycode k = e.key.keysym.sym;
            if (k == SDLK_TAB) {
                return UiEvent{(e.key.keysym.mod & KMOD_SHIFT) ? T::NavigatePrevious
                                                               : T::NavigateNext};
            }
            if (k == SDLK_RIGHT || k == SDLK_DOWN) {
                return UiEvent{T::NavigateNext};
            }
            if (k == SDLK_LEFT || k == SDLK_UP) {
                return UiEvent{T::NavigatePrevious};
            }
            // A held Tab or arrow key may repeat and keep moving the focus, but a held Enter or
            // Space must press the button only once.
            if ((k == SDLK_RETURN || k == SDLK_KP_ENTER || k == SDLK_SPACE) && !e.key.repeat) {
                return UiEvent{T::Submit};
            }
            return std::nullopt;
        }
        // No repeat check is needed here: SDL sends one down event for each press of a pad button.
        // Start submits just as A does.
        case SDL_CONTROLLERBUTTONDOWN:
            switch (e.cbutton.button) {
                case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
                case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
                    return UiEvent{T::NavigateNext};
                case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
                case SDL_CONTROLLER_BUTTON_DPAD_UP:
                    return UiEvent{T::NavigatePrevious};
                case SDL_CONTROLLER_BUTTON_A:
                case SDL_CONTROLLER_BUTTON_START:
                    return UiEvent{T::Submit};
                default:
                    return std::nullopt;
            }
        default:
            return std::nullopt;
    }
}

}  // namespace engine
