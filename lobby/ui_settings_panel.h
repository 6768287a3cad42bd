// UISettingsPanel: the lobby's settings: the gear button opens a panel over the lobby with the
// player's name, the language, vibration, sound volume and window mode, each changed by a button
// and written at once (the name when typed and confirmed with Enter), and a close button. While it
// is open the lobby's own buttons take neither clicks nor the keyboard focus.
#pragma once

#include <string>
#include <string_view>

#include "engine/object/component.h"
#include "engine/object/object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/text_field.h"
#include "lobby/panel_over_lobby.h"

namespace engine {
class Runtime;
}

namespace sinkhole {

class UISettingsPanel : public engine::Component, public engine::ActionTarget {
  public:
    struct EditorReferences {
        engine::ObjectRef<engine::GameObject> panel;
        engine::ObjectRef<engine::CanvasGroup> lobbyButtons;  // the lobby's own, held while open
        engine::ObjectRef<engine::Button> openButton;
        engine::ObjectRef<engine::Button> firstButton;  // takes the focus when the panel opens
        engine::ObjectRef<engine::Text> languageValue;
        engine::ObjectRef<engine::Text> vibrationValue;
        engine::ObjectRef<engine::Text> volumeValue;
        engine::ObjectRef<engine::Image> volumeBar;
        engine::ObjectRef<engine::Text> windowModeValue;
        engine::ObjectRef<engine::TextField> nameField;  // on the button that starts typing
        engine::ObjectRef<engine::Text> nameValue;
    } references;

    // True while a lobby's settings panel is open in `rt`.
    static bool IsOpen(engine::Runtime& rt);

    void Start() override;
    void LateUpdate() override;
    void VisitFields(engine::FieldVisitor& v) override;
    bool InvokeAction(std::string_view action) override;

    bool open() const;
    void CALLBACK_BUTTON_OpenSettings();
    void CALLBACK_BUTTON_CloseSettings();
    // The next language of the game's list, round to the first.
    void CALLBACK_BUTTON_NextLanguage();
    void CALLBACK_BUTTON_ToggleVibration();
    void CALLBACK_BUTTON_VolumeDown();
    void CALLBACK_BUTTON_VolumeUp();
    void CALLBACK_BUTTON_ToggleWindowMode();
    // Starts typing a new name, from the stored one (nothing when it is unset).
    void CALLBACK_BUTTON_EditName();
    // Stores a typed name in the profile when it is one (AcceptedPlayerName); otherwise the old
    // name stays.
    void StoreName(const std::string& typed);

  private:
    void ShowValues();

    PanelOverLobby _overLobby;
};

}  // namespace sinkhole
