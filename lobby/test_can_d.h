// TestCanD: a test component with a button handler that returns to the lobby. Starts the scene
// load only; it owns nothing that outlives the handler.
#pragma once

#include "engine/object/component.h"

namespace sinkhole {

class TestCanD : public engine::Component {
  public:
    // Logs this object's name, then loads "Lobby" asynchronously in place of the open scenes.
    void CALLBACK_BUTTON_OnStartSoloGame();
};

}  // namespace sinkhole
