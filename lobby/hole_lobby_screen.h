// HoleLobbyScreen: the lobby scene's side of HoleLobbyMenu: the widgets and objects the scene
// configures, the lobby start (a new record and menu, the switches, the rank, the skin strip), the
// buttons' actions, and after each frame's updates the menu's shown state copied onto the
// widgets; a change of language translates the shown texts again. It dies with the lobby scene;
// the record and menu it started live on.
#pragma once

#include <string>
#include <vector>

#include "engine/object/component.h"
#include "engine/object/object.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "records/localization_manager.h"

namespace sinkhole {

class HoleLobbyMenu;
class UIPlayerRank;
class UIRewardedVideo;
class UISkinList;
class UIGameModeSlot;

class HoleLobbyScreen : public engine::Component,
                        public engine::ActionTarget,
                        public LocalizedComponent {
  public:
    int FreeSkinCount = 4;
    std::string gameModeTimerSprite = "Circle";
    std::string gameModeMultiSprite = "Circle";
    std::string gameModeBattleSprite = "Circle";
    std::string gameModeSoloSprite = "Circle";
    struct EditorReferences {
        engine::ObjectRef<engine::GameObject> playerHole;
        engine::ObjectRef<engine::SpriteRenderer> holeSkin;
        engine::ObjectRef<UIPlayerRank> playerRank;
        engine::ObjectRef<engine::GameObject> playerPanel;
        engine::ObjectRef<engine::GameObject> mainMenuPanel;
        engine::ObjectRef<engine::GameObject> lobbyPanel;
        engine::ObjectRef<UISkinList> skinList;
        engine::ObjectRef<engine::CanvasGroup> playerSettingsButtons;
        engine::ObjectRef<UIRewardedVideo> rewardedVideoPopup;
        std::vector<engine::ObjectRef<UIGameModeSlot>> gameModeSlots;
        engine::ObjectRef<engine::GameObject> gameModeMenuOpen;
        engine::ObjectRef<engine::ScrollRect> gameModeMenuScrollbar;
        engine::ObjectRef<engine::RectTransform> gameModeMenu;
        engine::ObjectRef<engine::Text> playText;
        engine::ObjectRef<engine::Text> playModeText;  // the mode's name, when it is shown
        engine::ObjectRef<engine::Text> bestScoreText;
        engine::ObjectRef<engine::RectTransform> playButton;
    } references;

    void VisitFields(engine::FieldVisitor& v) override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;
    bool InvokeAction(std::string_view action) override;
    // No phrase of its own: it takes part for every change of language.
    const std::string& LocalizedPhrase() const override;
    void OnTranslationUpdate(const Phrase* translation) override;

    void ChangeTo(engine::GameObject* panel);
    void CALLBACK_BUTTON_ShowSkinList();
    void CALLBACK_BUTTON_HideSkinList();
    void CALLBACK_BUTTON_SelectSkin();
    void CALLBACK_BUTTON_OpenGameModeMenu();
    void CALLBACK_BUTTON_CloseGameModeMenu();

  private:
    void ShowAuthoredCards(const HoleLobbyMenu& lobby);

    engine::ObjectRef<engine::GameObject> _currentPanel;
    size_t _slotsShown = 0;    // cards already built from the record's menu
    int _selectionsShown = 0;  // mode choices the cards already show
};

// What the lobby keeps between its visits in one run: the experience it showed last (so the
// bar can animate the gain of the match since) and the matches started.
struct LobbyVisits {
    int xpShown = -1;  // none yet
    int gamesPlayed = 0;
};

}  // namespace sinkhole
