/*
 * Handles a button by logging the object's name and starting an asynchronous load of the lobby,
 * without waiting for it to finish.
 */
#include "lobby/test_can_d.h"

#include "engine/log/logger.h"
#include "engine/object/game_object.h"
#include "engine/runtime.h"
#include "engine/scene/scene.h"

namespace sinkhole {

void TestCanD::CALLBACK_BUTTON_OnStartSoloGame() {
    engine::Log::Info(gameObject().name());
    engine::Runtime::Get().scenes().LoadSceneAsync("Lobby");
}

}  // namespace sinkhole
