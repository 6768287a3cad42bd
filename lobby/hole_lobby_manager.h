// HoleLobbyManager: the lobby's record: the game mode of the next match, the feature switches,
// the start lock, and what the lobby's screen shows (play label, best score, mode menu, the
// hole's skin). The record belongs to the runtime, not to the lobby scene, so the match reads it
// through Instance() after the lobby has gone; each lobby start replaces it with a new one.
// The lobby scene's widgets read the shown state from here and call the handlers.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/vector.h"

namespace sinkhole {

class HoleLobbyPlayer;

class HoleLobbyManager {
  public:
    enum class GameMode { Timer = 0, Multiplayer = 1, BattleRoyale = 2, SpeedRun = 3 };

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

    // The current record (made on first use) of the running game.
    static HoleLobbyManager& Instance();
    // Starts a new record, as entering the lobby does.
    static HoleLobbyManager& ResetInstance();

    static const char* ModeName(GameMode m);
    static std::optional<GameMode> ModeFromName(const std::string& name);
    // The mode's card colour: Timer FF9A01, BattleRoyale BC3FBC, SpeedRun 98CB00,
    // Multiplayer 0075FF.
    static engine::Color ModeColor(GameMode m);
    // A card of the mode menu: the mode's colour and icon, the texts of the keys given.
    GameModeSlotDatas SlotDatas(GameMode m, const std::string& titleKey,
                                const std::string& descKey) const;

    // What a new player is called in Chinese, asking for a name, in place of "Player".
    static constexpr const char* kChineseNamePlaceholder = "高手留个名吧";

    // Lobby start: game state 1, the start lock cleared, default mode BattleRoyale, the name
    // placeholder for Chinese, the profile's skin on the lobby's hole.
    void Start();
    // Applies the switches to the lobby; called once per lobby, after the setters.
    void InitializeABTests();
    // Builds the mode menu from the profile's last mode; `cameraAspect` is width over height.
    void InitGameModeMenu();
    // The shown texts again in the current language (the mode cards, the best score).
    void Retranslate();
    void OnGamePlayed(int gameCount, bool isHighscore);
    void RegisterLobbyPlayer(HoleLobbyPlayer* lobbyPlayer) { _lobbyPlayer = lobbyPlayer; }
    static std::map<std::string, std::string> CreateSimpleDiscoveryInfo();

    // The play button: the bigger-start offer before every third timed match, else the start.
    void CALLBACK_BUTTON_OnStartSoloGame();
    // Game state 2; then, once per lobby visit, the match scene is loaded for the default mode.
    void StartSoloGame();
    // The profile's skin becomes `i`, the lobby's hole wears it, and the profile is saved.
    void CALLBACK_EVENT_ChangeSkin(int i);

    GameMode CurrentGameMode() const { return _gameMode; }
    // Sets the mode of the match about to be played (runs that start a match without a lobby).
    void SetCurrentGameMode(GameMode m) { _gameMode = m; }
    GameMode DefaultMode() const { return _defaultMode; }
    void SetDefaultMode(GameMode m) { _defaultMode = m; }
    bool StartLocked() const;
    int TotalGameCount() const { return _totalGameCount; }

    // Feature switches: each getter reads its flag, some only in the modes named.
    bool DisableInGameMessage() const { return _disableInGameMessage; }
    void SetDisableInGameMessage(bool v) { _disableInGameMessage = v; }
    bool EnableGreenSea() const { return _enableGreenSea; }
    void SetEnableGreenSea(bool v) { _enableGreenSea = v; }
    bool EnableRVEndGame() const { return _enableRVEndGame && _gameMode == GameMode::Timer; }
    void SetEnableRVEndGame(bool v) { _enableRVEndGame = v; }
    bool EnableRVBigger() const { return _enableRVBigger; }
    void SetEnableRVBigger(bool v) { _enableRVBigger = v; }
    bool EnableMovementSpeed() const {
        return _enableMovementSpeed &&
               (_gameMode == GameMode::Timer || _gameMode == GameMode::Multiplayer);
    }
    void SetEnableMovementSpeed(bool v) { _enableMovementSpeed = v; }
    bool EnableEnlargeSpeed() const { return _enableEnlargeSpeed && _gameMode == GameMode::Timer; }
    void SetEnableEnlargeSpeed(bool v) { _enableEnlargeSpeed = v; }
    // Narrows the bots' ranks for a new player; acts in timed matches only.
    bool EnableEasyOnboarding() const {
        return _enableEasyOnboarding && _gameMode == GameMode::Timer;
    }
    void SetEnableEasyOnboarding(bool v) { _enableEasyOnboarding = v; }
    bool EnableAlternateReward() const {
        return _enableAlternateReward && _gameMode == GameMode::Timer;
    }
    void SetEnableAlternateReward(bool v) { _enableAlternateReward = v; }
    bool EnableSpeedRunOnly() const { return _enableSpeedRunOnly; }
    void SetEnableSpeedRunOnly(bool v) { _enableSpeedRunOnly = v; }
    bool EnableBattleRoyaleOnly() const { return _enableBattleRoyaleOnly; }
    void SetEnableBattleRoyaleOnly(bool v) { _enableBattleRoyaleOnly = v; }
    bool EnableMenuWithTimerMain() const { return _enableMenuWithTimerMain; }
    void SetEnableMenuWithTimerMain(bool v) { _enableMenuWithTimerMain = v; }
    bool EnableMenuWithBattleRoyaleMain() const { return _enableMenuWithBattleRoyaleMain; }
    void SetEnableMenuWithBattleRoyaleMain(bool v) { _enableMenuWithBattleRoyaleMain = v; }
    bool EnableMenuWithSpeedRunMain() const { return _enableMenuWithSpeedRunMain; }
    void SetEnableMenuWithSpeedRunMain(bool v) { _enableMenuWithSpeedRunMain = v; }

    // Every switch by its property name, for the sources that set them by name.
    static const std::vector<std::string>& SwitchNames();
    // False (and nothing set) for a name that is not a switch.
    bool SetSwitch(const std::string& name, bool value);

    int FreeSkinCount = 4;  // skins free from the start; the lobby scene configures it
    static constexpr short MsgKicked = 48;  // not read by the game
    float prematchCountdown = 5.0f;         // not read by the game
    bool IsSoloGame = false;                // true only while the match load is being requested
    bool EnableBiggerStart = false;         // read by the player's hole at its start

    // What the lobby's screen shows; its widgets copy these.
    struct Shown {
        engine::Color playTextColor = engine::Color::White();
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
    // The best score of the default mode under the play button, when the switch shows it.
    void ShowBestScore();

    bool _isInGame = false;  // not read by the game
    HoleLobbyPlayer* _lobbyPlayer = nullptr;
    int _totalGameCount = 0;
    GameMode _gameMode = GameMode::Timer;
    GameMode _defaultMode = GameMode::Timer;
    bool _disableInGameMessage = false;
    bool _enableGreenSea = false;
    bool _enableRVEndGame = false;
    bool _enableRVBigger = false;
    bool _enableMovementSpeed = false;
    bool _enableEnlargeSpeed = false;
    bool _enableEasyOnboarding = false;
    bool _enableAlternateReward = false;
    bool _enableSpeedRunOnly = false;
    bool _enableBattleRoyaleOnly = false;
    bool _enableMenuWithTimerMain = false;
    bool _enableMenuWithBattleRoyaleMain = false;
    bool _enableMenuWithSpeedRunMain = false;
    Shown shown_;
};

using GameMode = HoleLobbyManager::GameMode;

}  // namespace sinkhole
