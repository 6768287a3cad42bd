#include "app/flow_press.h"

#include "engine/runtime.h"
#include "lobby/ui_settings_panel.h"
#include "presentation/match_pause.h"

namespace sinkhole {

PressAnswer AnswerPanelPress(engine::Runtime& rt, FlowPress press, bool pauseOnFocusLoss) {
    if (press != FlowPress::Escape && press != FlowPress::EscapeHeld && press != FlowPress::Back &&
        press != FlowPress::FocusLost) {
        return PressAnswer::None;
    }
    MatchPause* pause = MatchPause::Of(rt);
    if (press == FlowPress::FocusLost) {
        // Back in focus the match stays paused until the player resumes it.
        if (pauseOnFocusLoss && pause && pause->CanPause()) {
            pause->Pause();
            return PressAnswer::Taken;
        }
        return PressAnswer::None;
    }
    // Escape where no panel takes it quits; a pad's Back never does.
    const PressAnswer untaken = press == FlowPress::Back ? PressAnswer::None : PressAnswer::Quit;
    // A held key neither toggles again nor closes anything.
    if (press == FlowPress::EscapeHeld) {
        const bool held =
            (pause && (pause->paused() || pause->CanPause())) || UISettingsPanel::IsOpen(rt);
        return held ? PressAnswer::Taken : untaken;
    }
    if (pause && pause->Toggle()) {
        return PressAnswer::Taken;
    }
    for (UISettingsPanel* panel : rt.FindObjectsOfType<UISettingsPanel>()) {
        if (panel->open()) {
            panel->CALLBACK_BUTTON_CloseSettings();
            return PressAnswer::Taken;
        }
    }
    return untaken;
}

}  // namespace sinkhole
