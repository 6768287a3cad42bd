/*
 * Runs the hint panel from match events. Awake hides the panel and subscribes; the countdown may
 * show it, the start of play sets a timer to hide it, and the match's end hides it at once.
 */
#include "presentation/first_match_hint.h"

#include "engine/platform/prefs.h"
#include "records/hole_lobby_manager.h"

namespace sinkhole {

void FirstMatchHint::VisitFields(engine::FieldVisitor& v) {
    v.Ref("panel", panel);
}

void FirstMatchHint::Awake() {
    Show(false);
    _events = MatchEvents::Current().Subscribe(MatchEvents::Role::Display,
                                               [this](const MatchEvent& e) { OnMatchEvent(e); });
}

void FirstMatchHint::OnDestroy() {
    _events.Reset();
}

void FirstMatchHint::Show(bool shown) {
    if (engine::GameObject* p = panel.Get()) {
        p->SetActive(shown);
    }
}

void FirstMatchHint::OnMatchEvent(const MatchEvent& event) {
    namespace ev = match_event;
    if (std::holds_alternative<ev::CountdownStarted>(event)) {
        const int seen = engine::PlayerPrefs::GetInt(kSeenKey, 0);
        // Stored counts 0, 1 and 2 pass, so three matches show the panel; 3 stops here.
        if (!HoleLobbyManager::Instance().EnableFirstMatchHint() || seen >= kMatches) {
            return;
        }
        Show(true);
        // Counted on showing, so a match left early still uses one up.
        engine::PlayerPrefs::SetInt(kSeenKey, seen + 1);
        engine::PlayerPrefs::Save();
    } else if (std::holds_alternative<ev::MatchStarted>(event)) {
        Invoke("HideHint", kSecondsOfPlay, [this] { Show(false); });
    } else if (std::holds_alternative<ev::MatchEnded>(event)) {
        Show(false);
    }
}

}  // namespace sinkhole
