// HoleLobbyMenu: the lobby's side of the record (HoleLobbyManager): the lobby start, the switches
// applied to the default mode and the mode menu, the play button's start of the match, the
// skin choice, and what the lobby's screen shows (play label, best score, mode menu, the hole's
// skin). Like the record it belongs to the runtime and is replaced at each lobby start; the lobby
// scene's widgets read the shown state from here and call the handlers.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/vector.h"
#include "records/hole_lobby_manager.h"

namespace sinkhole {

class HoleLobbyPlayer;

class HoleLobbyMenu {
  public:
    // The data of one card of the mode menu.
    struct GameModeSlotDatas {
        GameModeSlotDatas(HoleLobbyManager::GameMode mode, engine::Color color, std::string icon,
                          std::string title, std::string desc)
            : GameMode(mode),
              Color(color),
              IconSprite(std::move(icon)),
              Title(std::move(title)),
              Desc(std::move(desc)) {}
        HoleLobbyManager::GameMode GameMode;
        engine::Color Color;
        std::string IconSprite;
        std::string Title;  // translated
        std::string Desc;   // translated
        // The phrases they were translated from, for a change of language.
        std::string TitleKey;
        std::string DescKey;
    };

    // The current menu (made on first use) of the running game.
    static HoleLobbyMenu& Instance();
    // Starts a new menu, as entering the lobby does (the lobby starts a new record with it).
    static HoleLobbyMenu& ResetInstance();

    // A card of the mode menu: the mode's colour and icon, the texts of the keys given.
    GameModeSlotDatas SlotDatas(HoleLobbyManager::GameMode m, const std::string& titleKey,
                                const std::string& descKey) const;

    // Lobby start: game state 1, the start lock cleared, default mode BattleRoyale, the profile's
    // skin on the lobby's hole.
    void Start();
    // Applies the record's switches to the lobby; called once per lobby, after the setters.
    void InitializeABTests();
    // What the game's own switches add to the lobby, after InitializeABTests (if it ran): with
    // the mode choice on, the mode menu (if no switch built it) and the chosen mode's name under
    // the play button.
    void InitializeOwnSwitches();
    // A card's tap with the mode choice on: its mode becomes the one PLAY starts and the
    // profile's last mode (saved at once); the play label takes the card's colour and name, the
    // cards show it selected. Without the switch a tap does nothing.
    void SelectGameMode(HoleLobbyManager::GameMode m);
    // Builds the mode menu from the profile's last mode; `cameraAspect` is width over height.
    void InitGameModeMenu();
    // The shown texts again in the current language (the mode cards, the best score).
    void Retranslate();
    void RegisterLobbyPlayer(HoleLobbyPlayer* lobbyPlayer) { _lobbyPlayer = lobbyPlayer; }

    // The play button: the bigger-start offer before every third timed match, else the start.
    void CALLBACK_BUTTON_OnStartSoloGame();
    // Game state 2; then, once per lobby visit, the match scene is loaded for the default mode.
    void StartSoloGame();
    // The profile's skin becomes `i`, the lobby's hole wears it, and the profile is saved.
    void CALLBACK_EVENT_ChangeSkin(int i);

    // What the lobby's screen shows; its widgets copy these.
    struct Shown {
        engine::Color playTextColor = engine::Color::White();
        // The name of the mode PLAY starts, under the play label; empty: not shown.
        std::string playModeText;
        std::string playModeKey;  // the phrase it was translated from
        // Counts the choices made, so that the cards are shown selected again after each.
        int selections = 0;
        std::optional<engine::Vector2> playTextPosition;  // anchored; unset: as authored
        bool bestScoreShown = false;
        std::string bestScoreText;
        engine::Color bestScoreColor = engine::Color::White();
        bool gameModeMenuShown = false;
        engine::Vector2 gameModeMenuPosition{0, 0};    // anchored position of the compact menu
        std::vector<GameModeSlotDatas> gameModeSlots;  // empty: the menu as authored
        float gameModeMenuScroll = 0.0f;               // horizontal normalised position
        std::string holeSkinSprite;
        engine::Color holeSkinColor = engine::Color::White();
    };
    const Shown& shown() const { return shown_; }

    // The modes' icons, as the lobby scene configures them.
    std::string gameModeTimerSprite = "Circle";
    std::string gameModeMultiSprite = "Circle";
    std::string gameModeBattleSprite = "Circle";
    std::string gameModeSoloSprite = "Circle";

    // How many cards the lobby's screen has, and the main camera's aspect (width over height).
    int gameModeSlotCount = 4;
    float cameraAspect = 9.0f / 16.0f;
    // The scene's rewarded-video popup (the bigger-start offer); none: nothing opens.
    std::function<void()> showRewardedVideo;

  private:
    // The name of the default mode's card (none: nothing) under the play label.
    void ShowPlayMode();
    // The best score of the default mode under the play button, when the switch shows it.
    void ShowBestScore();

    HoleLobbyPlayer* _lobbyPlayer = nullptr;
    Shown shown_;
};

}  // namespace sinkhole
