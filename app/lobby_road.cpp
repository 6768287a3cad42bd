/*
 * Moves the game into the lobby, tells when its screen has started, and starts a match from there;
 * the calls belong in that order, EnterLobby, LobbyReady until true, then PressPlay.
 */
#include "app/lobby_road.h"

#include <cstdio>

#include "core/game_manager.h"
#include "engine/runtime.h"
#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "lobby/hole_lobby_screen.h"
#include "records/hole_lobby_manager.h"

namespace sinkhole {

bool EnterLobby(engine::Runtime& rt) {
    if (GameManager* gm = GameManager::Instance()) {
        gm->BackToLobby();
    } else {
        rt.scenes().LoadScene(kLobbyScene);
    }
    // The scene is looked up as well as the error text, so a load that failed without a message
    // still returns false.
    if (!rt.scenes().lastError().empty() || !rt.scenes().GetSceneByName(kLobbyScene)) {
        std::fprintf(stderr, "%s\n", rt.scenes().lastError().c_str());
        return false;
    }
    return true;
}

bool LobbyReady(engine::Runtime& rt) {
    const HoleLobbyScreen* screen = rt.FindObjectOfType<HoleLobbyScreen>();
    return screen && screen->HasStarted();
}

bool PressPlay(engine::Runtime& rt, const std::string& mode) {
    HoleLobbyManager& lobby = HoleLobbyManager::Instance();
    // A name that matches no mode leaves the lobby's default as it was, and play is still pressed.
    if (auto m = HoleLobbyManager::ModeFromName(mode)) {
        lobby.SetDefaultMode(*m);
    }
    engine::Button* play = nullptr;
    for (engine::Button* b : rt.FindObjectsOfType<engine::Button>()) {
        if (b->onClickAction == "CALLBACK_BUTTON_OnStartSoloGame") {
            play = b;
        }
    }
    if (!play) {
        return false;
    }
    play->Click();
    if (!lobby.StartLocked()) {
        if (HoleLobbyScreen* screen = rt.FindObjectOfType<HoleLobbyScreen>()) {
            screen->InvokeAction("DeclineBiggerStart");
        }
    }
    return true;
}

}  // namespace sinkhole
