// LobbyQuitQuestion: the small panel that asks before the game is left from the lobby. Escape
// opens it; its quit button (or Enter while it is open) ends the run, its stay button (or
// Escape again) closes it. While it is open the lobby's own buttons take neither clicks nor the
// keyboard focus. Closing the window quits without asking.
#pragma once

#include <string_view>

#include "engine/object/component.h"
#include "engine/object/object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "lobby/panel_over_lobby.h"

namespace engine {
class Runtime;
}

namespace sinkhole {

class LobbyQuitQuestion : public engine::Component, public engine::ActionTarget {
  public:
    struct EditorReferences {
        engine::ObjectRef<engine::GameObject> panel;
        engine::ObjectRef<engine::CanvasGroup> lobbyButtons;  // the lobby's own, held while open
        engine::ObjectRef<engine::Button> quitButton;  // takes the focus when the panel opens
        engine::ObjectRef<engine::Button> stayButton;
    } references;

    // The lobby's question in `rt`, or null outside a lobby.
    static LobbyQuitQuestion* Of(engine::Runtime& rt);

    void VisitFields(engine::FieldVisitor& v) override;
    bool InvokeAction(std::string_view action) override;

    bool open() const;
    // The player chose to quit.
    bool quitChosen() const { return _quitChosen; }
    void Ask();
    void CALLBACK_BUTTON_Quit();
    void CALLBACK_BUTTON_Stay();
    // Enter's answer: the focused button's, quitting unless the stay button has the focus.
    void Confirm();

  private:
    bool _quitChosen = false;
    PanelOverLobby _overLobby;
};

}  // namespace sinkhole
