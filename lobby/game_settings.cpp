/*
 * Reads player settings from the preferences with a default for each, and changes them by applying
 * the new value first and then storing and saving it. The setters return the result of the save,
 * so a failed save leaves the running game changed but may not outlast it. Volumes pass through
 * one helper on reading and another on writing, so neither a damaged profile nor an odd argument
 * gets a value outside 0..1 to the sound player.
 */
#include "lobby/game_settings.h"

#include <algorithm>
#include <cmath>

#include "engine/platform/device.h"
#include "engine/platform/prefs.h"
#include "engine/platform/screen.h"
#include "engine/platform/sound.h"
#include "engine/runtime.h"
#include "lobby/language_choice.h"
#include "records/localization_manager.h"

namespace sinkhole {

namespace {
// Clamps but does not round: a stored 1.7 reads as 1.0, while 0.75 stays 0.75. The finite test is
// needed because clamping NaN gives NaN back.
float StoredVolume(const engine::Prefs& prefs, const char* key, float fallback) {
    const float v = prefs.GetFloat(key, fallback);
    return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : fallback;
}

// Whole tenths in 0..1, so that steps up and down meet again.
float SteppedVolume(float volume, float fallback) {
    // For example, 0.84 becomes 8.4, rounds to 8 and gives 0.8. Testing the result rather than the
    // argument also catches a finite volume so large that the multiplication overflows; it gets
    // the fallback, not 1.
    const float tenths = std::round(volume * 10.0f) / 10.0f;
    return std::isfinite(tenths) ? std::clamp(tenths, 0.0f, 1.0f) : fallback;
}

bool StoreVolume(engine::Runtime& rt, const char* key, float v) {
    rt.prefs().SetFloat(key, v);
    return rt.prefs().Save();
}
}  // namespace

// Any stored number but 0 counts as on, and so does a missing one.
bool GameSettings::Vibration(const engine::Prefs& prefs) {
    return prefs.GetInt(kVibrationKey, 1) != 0;
}

float GameSettings::Volume(const engine::Prefs& prefs) {
    return StoredVolume(prefs, kVolumeKey, kDefaultVolume);
}

float GameSettings::MusicVolume(const engine::Prefs& prefs) {
    return StoredVolume(prefs, kMusicVolumeKey, kDefaultMusicVolume);
}

float GameSettings::EffectsVolume(const engine::Prefs& prefs) {
    return StoredVolume(prefs, kEffectsVolumeKey, kDefaultEffectsVolume);
}

bool GameSettings::ScreenShake(const engine::Prefs& prefs) {
    return prefs.GetInt(kScreenShakeKey, 1) != 0;
}

bool GameSettings::FullScreen(const engine::Prefs& prefs) {
    return prefs.GetInt(kFullScreenKey, 0) != 0;
}

bool GameSettings::SetLanguage(engine::Runtime& rt, const std::string& language) {
    // An unknown language changes nothing and also returns false, so false alone does not tell a
    // refused language from a failed save.
    if (!LocalizationManager::IsLanguage(language)) {
        return false;
    }
    LocalizationManager::Instance().SetLanguage(language);
    rt.prefs().SetString(kLanguageSettingKey, language);
    return rt.prefs().Save();
}

bool GameSettings::SetVibration(engine::Runtime& rt, bool on) {
    rt.Service<engine::Device>().vibrationOn = on;
    rt.prefs().SetInt(kVibrationKey, on ? 1 : 0);
    return rt.prefs().Save();
}

bool GameSettings::SetVolume(engine::Runtime& rt, float volume) {
    // The sound player and the preferences get the same stepped value, so what is heard now
    // matches what the next run reads.
    const float v = SteppedVolume(volume, kDefaultVolume);
    engine::Sound::SetMasterVolume(v);
    return StoreVolume(rt, kVolumeKey, v);
}

bool GameSettings::SetMusicVolume(engine::Runtime& rt, float volume) {
    const float v = SteppedVolume(volume, kDefaultMusicVolume);
    engine::Sound::SetBusVolume(engine::SoundBus::Music, v);
    return StoreVolume(rt, kMusicVolumeKey, v);
}

bool GameSettings::SetEffectsVolume(engine::Runtime& rt, float volume) {
    const float v = SteppedVolume(volume, kDefaultEffectsVolume);
    engine::Sound::SetBusVolume(engine::SoundBus::Effects, v);
    return StoreVolume(rt, kEffectsVolumeKey, v);
}

// There is nothing to apply here: the new value takes effect where ScreenShake is next read.
bool GameSettings::SetScreenShake(engine::Runtime& rt, bool on) {
    rt.prefs().SetInt(kScreenShakeKey, on ? 1 : 0);
    return rt.prefs().Save();
}

bool GameSettings::SetFullScreen(engine::Runtime& rt, bool on) {
    engine::Screen::SetFullScreen(on);
    rt.prefs().SetInt(kFullScreenKey, on ? 1 : 0);
    return rt.prefs().Save();
}

// Writes no preference, so a missing setting stays missing and goes on reading as its default.
void GameSettings::ApplyStored(engine::Runtime& rt) {
    rt.Service<engine::Device>().vibrationOn = Vibration(rt.prefs());
}

}  // namespace sinkhole
