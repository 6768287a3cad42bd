/*
 * Hands clicks and focus from the lobby to a panel and back. Each Open needs its Close before the
 * next, as only one earlier focus is remembered.
 */
#include "lobby/panel_over_lobby.h"

#include "engine/object/game_object.h"
#include "engine/runtime.h"
#include "engine/ui/ui_system.h"

namespace sinkhole {

void PanelOverLobby::Open(engine::GameObject& panel, engine::CanvasGroup* lobbyButtons,
                          engine::Button* firstFocus) {
    panel.SetActive(true);
    if (lobbyButtons) {
        lobbyButtons->interactable = false;
    }
    engine::UiSystem& widgets = engine::UiSystem::Of(engine::Runtime::Get());
    // Must come before SetFocus, or the panel's own button would be remembered.
    focusBefore_.Reset(widgets.focused());
    widgets.SetFocus(firstFocus);
}

void PanelOverLobby::Close(engine::GameObject* panel, engine::CanvasGroup* lobbyButtons) {
    if (panel) {
        panel->SetActive(false);
    }
    if (lobbyButtons) {
        lobbyButtons->interactable = true;
    }
    engine::UiSystem::Of(engine::Runtime::Get()).SetFocus(focusBefore_.Get());
    // Forgotten once restored, so it cannot serve a later Close.
    focusBefore_.Reset(nullptr);
}

}  // namespace sinkhole
