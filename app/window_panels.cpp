#include "app/window_panels.h"

#include <SDL.h>

#include "engine/runtime.h"
#include "lobby/ui_settings_panel.h"
#include "presentation/match_pause.h"

namespace sinkhole {

bool HandlePanelEvent(engine::Runtime& rt, const void* sdlEvent, bool pauseOnFocusLoss) {
    const SDL_Event& e = *static_cast<const SDL_Event*>(sdlEvent);
    const bool focusLost =
        e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_FOCUS_LOST;
    const bool padBack =
        e.type == SDL_CONTROLLERBUTTONDOWN && e.cbutton.button == SDL_CONTROLLER_BUTTON_BACK;
    const bool escape = e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_ESCAPE;
    // Most events are pointer motion: they are let go before the scene is searched.
    if (!focusLost && !padBack && !escape) {
        return false;
    }
    MatchPause* pause = MatchPause::Of(rt);
    if (focusLost) {
        // Back in focus the match stays paused until the player resumes it.
        if (pauseOnFocusLoss && pause && pause->CanPause()) {
            pause->Pause();
            return true;
        }
        return false;
    }
    // A held key repeats: it neither toggles again nor quits.
    if (!padBack && e.key.repeat) {
        return (pause && (pause->paused() || pause->CanPause())) || UISettingsPanel::IsOpen(rt);
    }
    if (pause && pause->Toggle()) {
        return true;
    }
    for (UISettingsPanel* panel : rt.FindObjectsOfType<UISettingsPanel>()) {
        if (panel->open()) {
            panel->CALLBACK_BUTTON_CloseSettings();
            return true;
        }
    }
    return false;
}

}  // namespace sinkhole
