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

bool GameSettings::Vibration(const engine::Prefs& prefs) {
    return prefs.GetInt(kVibrationKey, 1) != 0;
}

float GameSettings::Volume(const engine::Prefs& prefs) {
    const float v = prefs.GetFloat(kVolumeKey, kDefaultVolume);
    return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : kDefaultVolume;
}

bool GameSettings::FullScreen(const engine::Prefs& prefs) {
    return prefs.GetInt(kFullScreenKey, 0) != 0;
}

bool GameSettings::SetLanguage(engine::Runtime& rt, const std::string& language) {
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
    const float tenths = std::round(volume * 10.0f) / 10.0f;
    const float v = std::isfinite(tenths) ? std::clamp(tenths, 0.0f, 1.0f) : kDefaultVolume;
    engine::Sound::SetMasterVolume(v);
    rt.prefs().SetFloat(kVolumeKey, v);
    return rt.prefs().Save();
}

bool GameSettings::SetFullScreen(engine::Runtime& rt, bool on) {
    engine::Screen::SetFullScreen(on);
    rt.prefs().SetInt(kFullScreenKey, on ? 1 : 0);
    return rt.prefs().Save();
}

void GameSettings::ApplyStored(engine::Runtime& rt) {
    rt.Service<engine::Device>().vibrationOn = Vibration(rt.prefs());
}

}  // namespace sinkhole
