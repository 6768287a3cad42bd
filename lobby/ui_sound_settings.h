// UISoundSettings: the settings' sound page, when the game's sound settings are switched on: a
// note in the settings' corner turns the panel to it, and it holds the music's and the effects'
// volumes (each in tenths, under the sound volume) and the screen shake that stands in for
// vibration without a haptic device, each written at once; Back turns to the settings again, as
// does closing and opening the panel. With the switch off the note is not shown and the settings
// are as they are without this page.
#pragma once

#include <string_view>

#include "engine/object/component.h"
#include "engine/object/object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace sinkhole {

class UISoundSettings : public engine::Component, public engine::ActionTarget {
  public:
    struct EditorReferences {
        engine::ObjectRef<engine::GameObject> mainBox;   // the settings' own page
        engine::ObjectRef<engine::GameObject> soundBox;  // this page
        engine::ObjectRef<engine::Button> openButton;    // the note on the settings' page
        engine::ObjectRef<engine::Button> firstButton;   // takes the focus when the page opens
        engine::ObjectRef<engine::Text> musicValue;
        engine::ObjectRef<engine::Image> musicBar;
        engine::ObjectRef<engine::Text> effectsValue;
        engine::ObjectRef<engine::Image> effectsBar;
        engine::ObjectRef<engine::Text> shakeValue;
    } references;

    // With the panel: the settings' page shows, and the note only with the switch on.
    void OnEnable() override;
    void LateUpdate() override;
    void VisitFields(engine::FieldVisitor& v) override;
    bool InvokeAction(std::string_view action) override;

    bool pageOpen() const;
    void CALLBACK_BUTTON_OpenSound();
    void CALLBACK_BUTTON_CloseSound();
    void CALLBACK_BUTTON_MusicVolumeDown();
    void CALLBACK_BUTTON_MusicVolumeUp();
    void CALLBACK_BUTTON_EffectsVolumeDown();
    void CALLBACK_BUTTON_EffectsVolumeUp();
    void CALLBACK_BUTTON_ToggleShake();

  private:
    enum class Level { Music, Effects };
    void StepLevel(Level level, float delta);
    void ShowPage(bool sound);
    void ShowValues();
};

}  // namespace sinkhole
