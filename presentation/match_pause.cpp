/*
 * Keeps one paused flag in step with the runtime and the panel. Buttons arrive by name through
 * InvokeAction, and Toggle, Pause and Resume test the flag before they hand the change to Set.
 * OnDisable undoes a pause that is still on.
 */
#include "presentation/match_pause.h"

#include "core/game_manager.h"
#include "engine/log/logger.h"
#include "engine/object/game_object.h"
#include "engine/runtime.h"
#include "engine/scene/field_visitor.h"
#include "engine/ui/ui_system.h"

namespace sinkhole {

MatchPause* MatchPause::Of(engine::Runtime& rt) {
    // The manager is checked first, so without one the search is not made.
    return GameManager::Instance() ? rt.FindObjectOfType<MatchPause>() : nullptr;
}

void MatchPause::VisitFields(engine::FieldVisitor& v) {
    v.Group("references", [this](engine::FieldVisitor& r) {
        r.Ref("panel", references.panel);
        r.Ref("resumeButton", references.resumeButton);
    });
}

bool MatchPause::InvokeAction(std::string_view action) {
    if (action == "CALLBACK_BUTTON_Resume") {
        CALLBACK_BUTTON_Resume();
    } else if (action == "CALLBACK_BUTTON_BackToLobby") {
        CALLBACK_BUTTON_BackToLobby();
    } else {
        // Tells the caller that the name is not one of this component's actions.
        return false;
    }
    return true;
}

void MatchPause::OnDisable() {
    // The match scene is going (or the display with it): the next scene must not start paused.
    if (_paused) {
        // Clears the flag and the runtime directly, leaving the panel untouched.
        _paused = false;
        engine::Runtime::Get().SetPaused(false);
    }
}

bool MatchPause::CanPause() const {
    const GameManager* gm = GameManager::Instance();
    if (!gm || !isActiveAndEnabled()) {
        return false;
    }
    const MatchPhase phase = gm->Phase();
    return phase == MatchPhase::Countdown || phase == MatchPhase::Playing;
}

void MatchPause::Pause() {
    if (!_paused && CanPause()) {
        Set(true);
        // Follows Set, so the panel has been activated before its button takes the focus.
        engine::UiSystem::Of(engine::Runtime::Get()).SetFocus(references.resumeButton.Get());
    }
}

void MatchPause::Resume() {
    if (_paused) {
        Set(false);
    }
}

void MatchPause::Set(bool paused) {
    _paused = paused;
    engine::Runtime::Get().SetPaused(paused);
    engine::Log::Info(paused ? "paused" : "resumed");
    if (engine::GameObject* panel = references.panel.Get()) {
        panel->SetActive(paused);
    }
}

bool MatchPause::Toggle() {
    if (_paused) {
        Resume();
        return true;
    }
    // Asked here as well because Pause does not report whether it did anything.
    if (!CanPause()) {
        return false;
    }
    Pause();
    return true;
}

void MatchPause::CALLBACK_BUTTON_BackToLobby() {
    if (!_paused) {
        return;
    }
    // Resumes before leaving, so the manager is called with the runtime moving again.
    Resume();
    if (GameManager* gm = GameManager::Instance()) {
        gm->BackToLobby();
    }
}

}  // namespace sinkhole
