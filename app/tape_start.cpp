#include "app/tape_start.h"

#include "app/input_tape.h"
#include "app/lobby_road.h"
#include "core/game_manager.h"
#include "core/player_data.h"
#include "engine/platform/prefs.h"
#include "engine/platform/screen.h"
#include "engine/runtime.h"
#include "records/hole_lobby_manager.h"

namespace sinkhole {

void MarkPressOnTape(engine::Runtime& rt, InputTape* tape) {
    if (!tape || tape->replaying() || tape->pressMarked()) {
        return;
    }
    const HoleLobbyManager& lobby = HoleLobbyManager::Instance();
    // The press locks the play button until the match has loaded.
    if (!lobby.StartLocked() && !GameManager::Instance()) {
        return;
    }
    TapePress p;
    p.mode = HoleLobbyManager::ModeName(lobby.CurrentGameMode());
    p.skin = rt.prefs().GetInt(PlayerData::PLAYER_PREFS_SKIN, 0);
    p.biggerStart = lobby.EnableBiggerStart;
    p.screenWidth = engine::Screen::Width();
    p.screenHeight = engine::Screen::Height();
    tape->MarkPress(p);
}

bool PressPlayAsRecorded(engine::Runtime& rt, const InputTape& tape) {
    const TapePress& p = tape.press();
    engine::Screen::Set(p.screenWidth, p.screenHeight);
    // The match reads the worn skin from the stored preferences when its scene starts.
    rt.prefs().SetInt(PlayerData::PLAYER_PREFS_SKIN, p.skin);
    if (!PressPlay(rt, p.mode)) {
        return false;
    }
    // The press declined the bigger-start offer; the recorded answer stands.
    HoleLobbyManager::Instance().EnableBiggerStart = p.biggerStart;
    return true;
}

}  // namespace sinkhole
