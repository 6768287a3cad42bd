// GameSettings: the player's settings (language, vibration, sound volume, window mode, and the
// game's own: music and effects volumes under the sound volume, the screen shake that stands in
// for vibration without a haptic device) as stored preferences. Each change is written through at
// once (stored and saved) and applied to what it governs: the localization manager, the device's
// vibration, the sound player's volumes, the screen's full-screen wish. A run applies the stored
// vibration setting when it starts. A profile from before a setting existed reads its default.
#pragma once

#include <string>

namespace engine {
class Prefs;
class Runtime;
}  // namespace engine

namespace sinkhole {

struct GameSettings {
    static constexpr const char* kVibrationKey = "VIBRATION";           // 1 on, 0 off
    static constexpr const char* kVolumeKey = "SOUND_VOLUME";           // 0..1
    static constexpr const char* kFullScreenKey = "FULLSCREEN";         // 1 full screen, 0 window
    static constexpr const char* kMusicVolumeKey = "MUSIC_VOLUME";      // 0..1
    static constexpr const char* kEffectsVolumeKey = "EFFECTS_VOLUME";  // 0..1
    static constexpr const char* kScreenShakeKey = "SCREEN_SHAKE";      // 1 on, 0 off
    static constexpr float kDefaultVolume = 0.8f;
    static constexpr float kDefaultMusicVolume = 0.7f;
    static constexpr float kDefaultEffectsVolume = 1.0f;
    static constexpr float kVolumeStep = 0.1f;  // one press of - or +

    static bool Vibration(const engine::Prefs& prefs);
    // The stored volume, a finite value in 0..1 (the default when the stored one is not).
    static float Volume(const engine::Prefs& prefs);
    static bool FullScreen(const engine::Prefs& prefs);
    // Like Volume, each with its own default.
    static float MusicVolume(const engine::Prefs& prefs);
    static float EffectsVolume(const engine::Prefs& prefs);
    static bool ScreenShake(const engine::Prefs& prefs);

    // Each stores, saves and applies; false when the save failed (the change still applies).
    static bool SetLanguage(engine::Runtime& rt, const std::string& language);
    static bool SetVibration(engine::Runtime& rt, bool on);
    // Rounded to whole tenths and kept in 0..1, so that steps up and down meet again.
    static bool SetVolume(engine::Runtime& rt, float volume);
    static bool SetFullScreen(engine::Runtime& rt, bool on);
    // Rounded and kept like SetVolume.
    static bool SetMusicVolume(engine::Runtime& rt, float volume);
    static bool SetEffectsVolume(engine::Runtime& rt, float volume);
    static bool SetScreenShake(engine::Runtime& rt, bool on);

    // What a run applies from the stored settings at its start (the vibration switch); the
    // language is chosen with the command line, the volume by the audio device that opens and the
    // window mode by the window.
    static void ApplyStored(engine::Runtime& rt);
};

}  // namespace sinkhole
