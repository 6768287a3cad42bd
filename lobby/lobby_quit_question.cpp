/*
 * Asks before the lobby is left and records the answer; quitting raises a flag for others to read,
 * and nothing here ends the run. Ask shows the panel through PanelOverLobby, and the two button
 * callbacks, reached by name through InvokeAction or directly from Confirm, answer it. Whether the
 * question is up is read from the panel itself, so no second flag has to be kept in step.
 */
#include "lobby/lobby_quit_question.h"

#include "engine/object/game_object.h"
#include "engine/runtime.h"
#include "engine/scene/field_visitor.h"
#include "engine/ui/ui_system.h"

namespace sinkhole {

// A disabled or inactive question counts as none, so a non-null result can be used at once.
LobbyQuitQuestion* LobbyQuitQuestion::Of(engine::Runtime& rt) {
    LobbyQuitQuestion* q = rt.FindObjectOfType<LobbyQuitQuestion>();
    return q && q->isActiveAndEnabled() ? q : nullptr;
}

void LobbyQuitQuestion::VisitFields(engine::FieldVisitor& v) {
    v.Group("references", [this](engine::FieldVisitor& r) {
        r.Ref("panel", references.panel);
        r.Ref("lobbyButtons", references.lobbyButtons);
        r.Ref("quitButton", references.quitButton);
        r.Ref("stayButton", references.stayButton);
    });
}

bool LobbyQuitQuestion::InvokeAction(std::string_view action) {
    if (action == "CALLBACK_BUTTON_Quit") {
        CALLBACK_BUTTON_Quit();
    } else if (action == "CALLBACK_BUTTON_Stay") {
        CALLBACK_BUTTON_Stay();
    } else {
        return false;
    }
    return true;
}

bool LobbyQuitQuestion::open() const {
    const engine::GameObject* panel = references.panel.Get();
    return panel && panel->activeInHierarchy();
}

void LobbyQuitQuestion::Ask() {
    engine::GameObject* panel = references.panel.Get();
    // A second Open would remember the panel's own focused button as the place to return to.
    if (!panel || open()) {
        return;
    }
    _overLobby.Open(*panel, references.lobbyButtons.Get(), references.quitButton.Get());
}

void LobbyQuitQuestion::CALLBACK_BUTTON_Quit() {
    // An answer counts only while the question is showing; once raised, the flag stays up.
    if (open()) {
        _quitChosen = true;
    }
}

void LobbyQuitQuestion::CALLBACK_BUTTON_Stay() {
    if (!open()) {
        return;
    }
    // Back where the player was before Escape.
    _overLobby.Close(references.panel.Get(), references.lobbyButtons.Get());
}

void LobbyQuitQuestion::Confirm() {
    const engine::Button* focused = engine::UiSystem::Of(engine::Runtime::Get()).focused();
    if (focused && focused == references.stayButton.Get()) {
        CALLBACK_BUTTON_Stay();
        // The key's own press of the focused button comes after this answer: it must find none.
        engine::UiSystem::Of(engine::Runtime::Get()).SetFocus(nullptr);
    } else {
        CALLBACK_BUTTON_Quit();
    }
}

}  // namespace sinkhole
