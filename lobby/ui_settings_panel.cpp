/*
 * Shows and changes the lobby's settings, with GameSettings, Screen, LocalizationManager and
 * PlayerData as the source of each value rather than copies kept in the panel. Button names arrive
 * at InvokeAction, which calls the matching handler; a handler that changes a setting writes it
 * and then calls ShowValues to read everything back. LateUpdate repeats that reading while the
 * panel is open. The name takes a longer way: EditName starts the text field, and the field's
 * onCommit callback, set in Start, hands the typed text to StoreName.
 */
#include "lobby/ui_settings_panel.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include <fmt/format.h>

#include "core/player_data.h"
#include "engine/object/game_object.h"
#include "engine/platform/screen.h"
#include "engine/runtime.h"
#include "engine/scene/field_visitor.h"
#include "engine/ui/ui_system.h"
#include "lobby/game_settings.h"
#include "lobby/lobby_seats.h"
#include "records/localization_manager.h"
#include "records/localized_text.h"
#include "records/player_name.h"

namespace sinkhole {

bool UISettingsPanel::IsOpen(engine::Runtime& rt) {
    // Asks every panel found, since the runtime keeps no single instance to ask; one open panel is
    // enough.
    for (const UISettingsPanel* p : rt.FindObjectsOfType<UISettingsPanel>()) {
        if (p->open()) {
            return true;
        }
    }
    return false;
}

void UISettingsPanel::VisitFields(engine::FieldVisitor& v) {
    v.Group("references", [this](engine::FieldVisitor& r) {
        r.Ref("panel", references.panel);
        r.Ref("lobbyButtons", references.lobbyButtons);
        r.Ref("openButton", references.openButton);
        r.Ref("firstButton", references.firstButton);
        r.Ref("languageValue", references.languageValue);
        r.Ref("vibrationValue", references.vibrationValue);
        r.Ref("volumeValue", references.volumeValue);
        r.Ref("volumeBar", references.volumeBar);
        r.Ref("windowModeValue", references.windowModeValue);
        r.Ref("nameField", references.nameField);
        r.Ref("nameValue", references.nameValue);
    });
}

bool UISettingsPanel::InvokeAction(std::string_view action) {
    if (action == "CALLBACK_BUTTON_OpenSettings") {
        CALLBACK_BUTTON_OpenSettings();
    } else if (action == "CALLBACK_BUTTON_CloseSettings") {
        CALLBACK_BUTTON_CloseSettings();
    } else if (action == "CALLBACK_BUTTON_NextLanguage") {
        CALLBACK_BUTTON_NextLanguage();
    } else if (action == "CALLBACK_BUTTON_ToggleVibration") {
        CALLBACK_BUTTON_ToggleVibration();
    } else if (action == "CALLBACK_BUTTON_VolumeDown") {
        CALLBACK_BUTTON_VolumeDown();
    } else if (action == "CALLBACK_BUTTON_VolumeUp") {
        CALLBACK_BUTTON_VolumeUp();
    } else if (action == "CALLBACK_BUTTON_ToggleWindowMode") {
        CALLBACK_BUTTON_ToggleWindowMode();
    } else if (action == "CALLBACK_BUTTON_EditName") {
        CALLBACK_BUTTON_EditName();
    } else {
        // False tells the caller that the name belongs to no handler here; names must match
        // exactly.
        return false;
    }
    return true;
}

void UISettingsPanel::Start() {
    if (engine::GameObject* panel = references.panel.Get()) {
        panel->SetActive(false);
    }
    if (engine::TextField* field = references.nameField.Get()) {
        field->maxCharacters = kMaxPlayerNameCharacters;
        // The callback is stored in the field and may run after this panel is gone, so it holds an
        // ObjectRef instead of a bare this.
        engine::ObjectRef<UISettingsPanel> self(this);
        field->onCommit = [self](const std::string& typed) {
            if (UISettingsPanel* me = self.Get()) {
                me->StoreName(typed);
            }
        };
    }
}

bool UISettingsPanel::open() const {
    const engine::GameObject* panel = references.panel.Get();
    // Tests the whole hierarchy, so a panel that is active itself but sits under an inactive
    // parent counts as closed.
    return panel && panel->activeInHierarchy();
}

void UISettingsPanel::LateUpdate() {
    // Reading back each frame picks up changes that did not come from the panel's buttons, such as
    // a window mode switched elsewhere.
    if (open()) {
        ShowValues();
    }
}

void UISettingsPanel::ShowValues() {
    engine::Runtime& rt = engine::Runtime::Get();
    if (engine::Text* t = references.languageValue.Get()) {
        // Each language's table names the language in its own words.
        t->text = T("TXT_SETTINGS_LANGUAGE_NAME");
    }
    if (engine::Text* t = references.vibrationValue.Get()) {
        t->text = T(GameSettings::Vibration(rt.prefs()) ? "TXT_SETTINGS_ON" : "TXT_SETTINGS_OFF");
    }
    const float volume = GameSettings::Volume(rt.prefs());
    if (engine::Text* t = references.volumeValue.Get()) {
        // Rounded, not cut off: a volume of 0.256 shows as 26%, where a plain cast would give 25%.
        t->text = fmt::format("{}%", static_cast<int>(std::lround(volume * 100.0f)));
    }
    if (engine::Image* bar = references.volumeBar.Get()) {
        bar->SetFillAmount(volume);
    }
    if (engine::Text* t = references.windowModeValue.Get()) {
        t->text =
            T(engine::Screen::FullScreen() ? "TXT_SETTINGS_FULLSCREEN" : "TXT_SETTINGS_WINDOWED");
    }
    const engine::TextField* field = references.nameField.Get();
    // While the field is being edited the name text is left alone, because LateUpdate would
    // otherwise put the stored name back every frame. A panel without a name field counts as not
    // editing.
    if (engine::Text* t = references.nameValue.Get(); t && !(field && field->editing())) {
        t->text = ShownPlayerName(PlayerData::Instance().Pseudo());
    }
}

void UISettingsPanel::CALLBACK_BUTTON_OpenSettings() {
    engine::GameObject* panel = references.panel.Get();
    if (!panel) {
        return;
    }
    _overLobby.Open(*panel, references.lobbyButtons.Get(), references.firstButton.Get());
    ShowValues();
}

void UISettingsPanel::CALLBACK_BUTTON_CloseSettings() {
    // The field is cancelled while the panel is still open, before Close takes the panel away.
    if (engine::TextField* field = references.nameField.Get()) {
        field->Cancel();
    }
    // Back where the keys were: on the gear when they opened the panel, nowhere after a click,
    // so that Enter then starts the match instead of opening the panel again.
    _overLobby.Close(references.panel.Get(), references.lobbyButtons.Get());
}

void UISettingsPanel::CALLBACK_BUTTON_NextLanguage() {
    const auto& languages = LocalizationManager::Languages();
    const auto at =
        std::find(languages.begin(), languages.end(), LocalizationManager::GetLanguage());
    // The end test comes first, so that at + 1 is never formed from end(). With three languages
    // the second leads to the third and the third to the first; a current language that is not in
    // the list also leads to the first. The list must hold at least one entry, as next is
    // dereferenced below.
    const auto next =
        at == languages.end() || at + 1 == languages.end() ? languages.begin() : at + 1;
    GameSettings::SetLanguage(engine::Runtime::Get(), *next);
    ShowValues();
}

void UISettingsPanel::CALLBACK_BUTTON_ToggleVibration() {
    engine::Runtime& rt = engine::Runtime::Get();
    GameSettings::SetVibration(rt, !GameSettings::Vibration(rt.prefs()));
    ShowValues();
}

void UISettingsPanel::CALLBACK_BUTTON_VolumeDown() {
    engine::Runtime& rt = engine::Runtime::Get();
    // No limit is applied here: at volume 0 this passes a negative value on to SetVolume. VolumeUp
    // likewise passes on the bare sum.
    GameSettings::SetVolume(rt, GameSettings::Volume(rt.prefs()) - GameSettings::kVolumeStep);
    ShowValues();
}

void UISettingsPanel::CALLBACK_BUTTON_VolumeUp() {
    engine::Runtime& rt = engine::Runtime::Get();
    GameSettings::SetVolume(rt, GameSettings::Volume(rt.prefs()) + GameSettings::kVolumeStep);
    ShowValues();
}

void UISettingsPanel::CALLBACK_BUTTON_ToggleWindowMode() {
    // Toggles from the window's actual state, the same one ShowValues displays, not from a stored
    // preference.
    GameSettings::SetFullScreen(engine::Runtime::Get(), !engine::Screen::FullScreen());
    ShowValues();
}

void UISettingsPanel::CALLBACK_BUTTON_EditName() {
    if (engine::TextField* field = references.nameField.Get()) {
        const std::string& stored = PlayerData::Instance().Pseudo();
        field->Begin(IsPlayerNameUnset(stored) ? std::string() : stored);
    }
}

void UISettingsPanel::StoreName(const std::string& typed) {
    const std::optional<std::string> name = AcceptedPlayerName(typed);
    // A refused name skips both ways of storing, so the profile is not touched.
    if (name) {
        // The lobby's own row shows the name too; it stores it as it takes it.
        if (HoleLobbyPlayer* player = engine::Runtime::Get().FindObjectOfType<HoleLobbyPlayer>()) {
            player->OnMyName(*name);
        } else {
            // Without a lobby player there is no row to do the storing, so the profile is changed
            // and saved directly.
            PlayerData::Instance().SetPseudo(*name);
            PlayerData::Instance().SaveData();
        }
    }
    // Runs for a refused name too, and then reads back the name still in the profile.
    ShowValues();
}

}  // namespace sinkhole
