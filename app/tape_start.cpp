#include "app/tape_start.h"

#include "app/input_tape.h"
#include "app/lobby_road.h"
#include "core/game_manager.h"
#include "core/player_data.h"
#include "engine/platform/device.h"
#include "engine/platform/prefs.h"
#include "engine/platform/screen.h"
#include "engine/platform/sound.h"
#include "engine/runtime.h"
#include "lobby/game_settings.h"
#include "records/hole_lobby_manager.h"
#include "records/localization_manager.h"

namespace sinkhole {

void MarkPressOnTape(engine::Runtime& rt, InputTape* tape) {
    if (!tape || tape->replaying()) {
        return;
    }
    const HoleLobbyManager& lobby = HoleLobbyManager::Instance();
    // The press locks the play button until the match has loaded; the lobby unlocks it when it
    // starts again.
    if (!lobby.StartLocked() && !GameManager::Instance()) {
        tape->ExpectPress();
        return;
    }
    if (!tape->pressExpected()) {
        return;
    }
    TapePress p;
    p.mode = HoleLobbyManager::ModeName(lobby.CurrentGameMode());
    p.skin = PlayerData::ShownSkin(rt.prefs().GetInt(PlayerData::PLAYER_PREFS_SKIN, 0));
    p.biggerStart = lobby.EnableBiggerStart;
    p.screenWidth = engine::Screen::Width();
    p.screenHeight = engine::Screen::Height();
    p.settings =
        TapeSettings{LocalizationManager::GetLanguage(), rt.Service<engine::Device>().vibrationOn,
                     GameSettings::Volume(rt.prefs())};
    tape->MarkPress(p);
}

bool PressPlayAsRecorded(engine::Runtime& rt, InputTape& tape) {
    const TapePress p = tape.press();
    tape.TakePress();
    engine::Screen::Set(p.screenWidth, p.screenHeight);
    // As the settings were when play was pressed; they are not stored, the stored profile is
    // the player's.
    if (p.settings) {
        if (p.settings->language != LocalizationManager::GetLanguage()) {
            LocalizationManager::Instance().SetLanguage(p.settings->language);
        }
        rt.Service<engine::Device>().vibrationOn = p.settings->vibration;
        engine::Sound::SetMasterVolume(p.settings->volume);
    }
    // The match reads the worn skin from the stored preferences when its scene starts; one the
    // content has not is worn, and stored, as the default.
    rt.prefs().SetInt(PlayerData::PLAYER_PREFS_SKIN, PlayerData::ShownSkin(p.skin));
    if (!PressPlay(rt, p.mode)) {
        return false;
    }
    // The press declined the bigger-start offer; the recorded answer stands.
    HoleLobbyManager::Instance().EnableBiggerStart = p.biggerStart;
    return true;
}

}  // namespace sinkhole
