#include "app/flow_press.h"

#include "core/game_manager.h"
#include "engine/runtime.h"
#include "lobby/lobby_quit_question.h"
#include "lobby/ui_settings_panel.h"
#include "presentation/match_pause.h"
#include "records/hole_lobby_manager.h"

namespace sinkhole {

namespace {

// Escape and Back once a match has ended: a press meant for the pause that lands as the match
// ends is not a wish to leave the game.
PressAnswer AnswerAfterMatch(const GameManager& gm, FlowPress press) {
    if (gm.Phase() == MatchPhase::EndScreenShown && press != FlowPress::EscapeHeld) {
        return PressAnswer::Continue;
    }
    return PressAnswer::Taken;
}

// Escape and Back in the lobby: they close what is open over it; Escape otherwise asks.
PressAnswer AnswerInLobby(engine::Runtime& rt, FlowPress press) {
    // Once play is pressed the lobby is on its way out, as the match loading is.
    LobbyQuitQuestion* question =
        HoleLobbyManager::Instance().StartLocked() ? nullptr : LobbyQuitQuestion::Of(rt);
    if (press == FlowPress::EscapeHeld) {
        // A held key neither closes nor asks again.
        return question || UISettingsPanel::IsOpen(rt) ? PressAnswer::Taken : PressAnswer::Quit;
    }
    if (question && question->open()) {
        question->CALLBACK_BUTTON_Stay();
        return PressAnswer::Taken;
    }
    for (UISettingsPanel* panel : rt.FindObjectsOfType<UISettingsPanel>()) {
        if (panel->open()) {
            panel->CALLBACK_BUTTON_CloseSettings();
            return PressAnswer::Taken;
        }
    }
    if (press == FlowPress::Back) {
        return PressAnswer::None;
    }
    if (question) {
        question->Ask();
        return PressAnswer::Taken;
    }
    return PressAnswer::Quit;
}

}  // namespace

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
    const GameManager* gm = GameManager::Instance();
    if (!gm) {
        return AnswerInLobby(rt, press);
    }
    if (pause && press == FlowPress::EscapeHeld) {
        // A held key does not toggle again.
        if (pause->paused() || pause->CanPause()) {
            return PressAnswer::Taken;
        }
    } else if (pause && pause->Toggle()) {
        return PressAnswer::Taken;
    }
    const MatchPhase phase = gm->Phase();
    if (phase == MatchPhase::Ended || phase == MatchPhase::EndScreenShown) {
        return AnswerAfterMatch(*gm, press);
    }
    // The match is still loading: nothing is up to take the press. A pad's Back never quits.
    return press == FlowPress::Back ? PressAnswer::None : PressAnswer::Quit;
}

bool AnswerQuitQuestion(engine::Runtime& rt) {
    LobbyQuitQuestion* question = GameManager::Instance() ? nullptr : LobbyQuitQuestion::Of(rt);
    if (!question || !question->open()) {
        return false;
    }
    question->Confirm();
    return true;
}

}  // namespace sinkhole
