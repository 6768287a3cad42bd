/*
 * Connects the sound page's buttons to the stored settings and shows what is stored. An action
 * name comes in through InvokeAction and leads either to ShowPage, which swaps the two pages, or
 * to a GameSettings setter followed by ShowValues. The component keeps no copy of a level or of
 * the shake choice: steps and redraws read the runtime's prefs. While the page is open, LateUpdate
 * redraws it from them as well.
 */
#include "lobby/ui_sound_settings.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/object/game_object.h"
#include "engine/runtime.h"
#include "engine/scene/field_visitor.h"
#include "engine/ui/ui_system.h"
#include "lobby/game_settings.h"
#include "records/hole_lobby_manager.h"
#include "records/localized_text.h"

namespace sinkhole {

namespace {
// Takes the level as a fraction of 1 and skips a widget that is not set. Rounding matters because
// repeated steps can leave a float just under its tenth: 0.6999 shows as 70%, where a plain cast
// would give 69%.
void ShowLevel(engine::Text* value, engine::Image* bar, float level) {
    if (value) {
        value->text = fmt::format("{}%", static_cast<int>(std::lround(level * 100.0f)));
    }
    if (bar) {
        bar->SetFillAmount(level);
    }
}
}  // namespace

void UISoundSettings::VisitFields(engine::FieldVisitor& v) {
    v.Group("references", [this](engine::FieldVisitor& r) {
        r.Ref("mainBox", references.mainBox);
        r.Ref("soundBox", references.soundBox);
        r.Ref("openButton", references.openButton);
        r.Ref("firstButton", references.firstButton);
        r.Ref("musicValue", references.musicValue);
        r.Ref("musicBar", references.musicBar);
        r.Ref("effectsValue", references.effectsValue);
        r.Ref("effectsBar", references.effectsBar);
        r.Ref("shakeValue", references.shakeValue);
    });
}

// The names must match exactly, case included. An unknown name changes nothing and returns false;
// a known one returns true even if its handler declines, as OpenSound does with the switch off.
bool UISoundSettings::InvokeAction(std::string_view action) {
    if (action == "CALLBACK_BUTTON_OpenSound") {
        CALLBACK_BUTTON_OpenSound();
    } else if (action == "CALLBACK_BUTTON_CloseSound") {
        CALLBACK_BUTTON_CloseSound();
    } else if (action == "CALLBACK_BUTTON_MusicVolumeDown") {
        CALLBACK_BUTTON_MusicVolumeDown();
    } else if (action == "CALLBACK_BUTTON_MusicVolumeUp") {
        CALLBACK_BUTTON_MusicVolumeUp();
    } else if (action == "CALLBACK_BUTTON_EffectsVolumeDown") {
        CALLBACK_BUTTON_EffectsVolumeDown();
    } else if (action == "CALLBACK_BUTTON_EffectsVolumeUp") {
        CALLBACK_BUTTON_EffectsVolumeUp();
    } else if (action == "CALLBACK_BUTTON_ToggleShake") {
        CALLBACK_BUTTON_ToggleShake();
    } else {
        return false;
    }
    return true;
}

void UISoundSettings::OnEnable() {
    // The switch is read for the note only here, so a later change reaches the note at the next
    // enable.
    if (engine::Button* note = references.openButton.Get()) {
        note->gameObject().SetActive(HoleLobbyManager::Instance().EnableSoundSettings());
    }
    ShowPage(false);
}

void UISoundSettings::LateUpdate() {
    if (pageOpen()) {
        ShowValues();
    }
}

bool UISoundSettings::pageOpen() const {
    const engine::GameObject* page = references.soundBox.Get();
    // Asks for the whole hierarchy, so a page left active under a hidden parent counts as closed
    // and LateUpdate does not redraw it.
    return page && page->activeInHierarchy();
}

void UISoundSettings::ShowPage(bool sound) {
    if (engine::GameObject* page = references.soundBox.Get()) {
        page->SetActive(sound);
    }
    if (engine::GameObject* main = references.mainBox.Get()) {
        main->SetActive(!sound);
    }
}

void UISoundSettings::ShowValues() {
    const engine::Prefs& prefs = engine::Runtime::Get().prefs();
    ShowLevel(references.musicValue.Get(), references.musicBar.Get(),
              GameSettings::MusicVolume(prefs));
    ShowLevel(references.effectsValue.Get(), references.effectsBar.Get(),
              GameSettings::EffectsVolume(prefs));
    if (engine::Text* t = references.shakeValue.Get()) {
        t->text = T(GameSettings::ScreenShake(prefs) ? "TXT_SETTINGS_ON" : "TXT_SETTINGS_OFF");
    }
}

void UISoundSettings::CALLBACK_BUTTON_OpenSound() {
    if (!HoleLobbyManager::Instance().EnableSoundSettings()) {
        return;
    }
    ShowPage(true);
    ShowValues();
    engine::UiSystem::Of(engine::Runtime::Get()).SetFocus(references.firstButton.Get());
}

void UISoundSettings::CALLBACK_BUTTON_CloseSound() {
    ShowPage(false);
    engine::UiSystem::Of(engine::Runtime::Get()).SetFocus(references.openButton.Get());
}

// Steps from the stored level, not from the number on screen. The sum is passed on without a limit
// here, so the range is up to the setters.
void UISoundSettings::StepLevel(Level level, float delta) {
    engine::Runtime& rt = engine::Runtime::Get();
    if (level == Level::Music) {
        GameSettings::SetMusicVolume(rt, GameSettings::MusicVolume(rt.prefs()) + delta);
    } else {
        GameSettings::SetEffectsVolume(rt, GameSettings::EffectsVolume(rt.prefs()) + delta);
    }
    // Reads the prefs back, so the page shows what is stored rather than the sum asked for.
    ShowValues();
}

void UISoundSettings::CALLBACK_BUTTON_MusicVolumeDown() {
    StepLevel(Level::Music, -GameSettings::kVolumeStep);
}

void UISoundSettings::CALLBACK_BUTTON_MusicVolumeUp() {
    StepLevel(Level::Music, GameSettings::kVolumeStep);
}

void UISoundSettings::CALLBACK_BUTTON_EffectsVolumeDown() {
    StepLevel(Level::Effects, -GameSettings::kVolumeStep);
}

void UISoundSettings::CALLBACK_BUTTON_EffectsVolumeUp() {
    StepLevel(Level::Effects, GameSettings::kVolumeStep);
}

void UISoundSettings::CALLBACK_BUTTON_ToggleShake() {
    engine::Runtime& rt = engine::Runtime::Get();
    GameSettings::SetScreenShake(rt, !GameSettings::ScreenShake(rt.prefs()));
    ShowValues();
}

}  // namespace sinkhole
