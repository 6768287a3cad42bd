// PanelOverLobby: what every panel opened over the lobby does alike (the settings, the quit
// question). While it is up the lobby's own buttons take neither clicks nor the keys' focus; the
// focus moves into the panel and, when it closes, goes back to where it was before it opened:
// on the button the keys had reached, or nowhere after a click, so that Enter then is the
// lobby's own again.
#pragma once

#include "engine/object/object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"

namespace sinkhole {

class PanelOverLobby {
  public:
    void Open(engine::GameObject& panel, engine::CanvasGroup* lobbyButtons,
              engine::Button* firstFocus);
    void Close(engine::GameObject* panel, engine::CanvasGroup* lobbyButtons);

  private:
    engine::ObjectRef<engine::Button> focusBefore_;
};

}  // namespace sinkhole
