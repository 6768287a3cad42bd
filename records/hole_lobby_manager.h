// HoleLobbyManager: the record the lobby leaves for the match: the game mode of the next match,
// the default mode, the feature switches, the start lock and the matches played. It belongs to the
// runtime, not to the lobby scene, so the match reads it through Instance() after the lobby has
// gone; each lobby start replaces it with a new one. What the lobby's screen shows and does over it
// is HoleLobbyMenu (lobby/).
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/math/color.h"

namespace sinkhole {

class HoleLobbyManager {
  public:
    enum class GameMode { Timer = 0, Multiplayer = 1, BattleRoyale = 2, SpeedRun = 3 };

    // The current record (made on first use) of the running game.
    static HoleLobbyManager& Instance();
    // Starts a new record, as entering the lobby does.
    static HoleLobbyManager& ResetInstance();

    static const char* ModeName(GameMode m);
    static std::optional<GameMode> ModeFromName(const std::string& name);
    // The mode's card colour: Timer FF9A01, BattleRoyale BC3FBC, SpeedRun 98CB00,
    // Multiplayer 0075FF.
    static engine::Color ModeColor(GameMode m);

    void OnGamePlayed(int gameCount, bool isHighscore);
    static std::map<std::string, std::string> CreateSimpleDiscoveryInfo();

    GameMode CurrentGameMode() const { return _gameMode; }
    // Sets the mode of the match about to be played (runs that start a match without a lobby).
    void SetCurrentGameMode(GameMode m) { _gameMode = m; }
    GameMode DefaultMode() const { return _defaultMode; }
    void SetDefaultMode(GameMode m) { _defaultMode = m; }
    // Set by the first start request of a lobby visit, cleared by the next lobby start; it
    // outlives the record, as a new record is made before the lobby clears it.
    bool StartLocked() const;
    void SetStartLocked(bool locked);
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

    // The game's own switches, beside the ones above: what the game adds for the player where
    // the lobby and the match otherwise keep it back. Off, each leaves the game as it is without.
    // A tap on a mode card picks the mode PLAY starts (and the profile keeps it).
    bool EnableModeChoice() const { return _enableModeChoice; }
    void SetEnableModeChoice(bool v) { _enableModeChoice = v; }
    // The match shows its mode's own readouts (clock, clearance bar, holes left, kills) and its
    // own loading title, description and tips.
    bool EnableModeReadouts() const { return _enableModeReadouts; }
    void SetEnableModeReadouts(bool v) { _enableModeReadouts = v; }
    // The hole with the most points wears the crown (in the modes that crown a leader).
    bool EnableLeaderCrown() const { return _enableLeaderCrown; }
    void SetEnableLeaderCrown(bool v) { _enableLeaderCrown = v; }
    // The settings have a sound page: the music's and the effects' volumes and the screen shake
    // that stands in for vibration.
    bool EnableSoundSettings() const { return _enableSoundSettings; }
    void SetEnableSoundSettings(bool v) { _enableSoundSettings = v; }
    // A new player's first matches open with a hint on moving, eating and fleeing.
    bool EnableFirstMatchHint() const { return _enableFirstMatchHint; }
    void SetEnableFirstMatchHint(bool v) { _enableFirstMatchHint = v; }
    // Arrows that would pile up on the display's edge are spread or grouped and kept off its
    // boxes; points pop-ups in quick succession add up in one label.
    bool EnableTidyDisplay() const { return _enableTidyDisplay; }
    void SetEnableTidyDisplay(bool v) { _enableTidyDisplay = v; }

    // Every switch by its property name, for the sources that set them by name.
    static const std::vector<std::string>& SwitchNames();
    // False (and nothing set) for a name that is not a switch.
    bool SetSwitch(const std::string& name, bool value);
    // True for the game's own switches (EnableModeChoice, ...), which take no part in the
    // lobby's switch-driven start.
    static bool IsOwnSwitch(const std::string& name);

    int FreeSkinCount = 4;  // skins free from the start; the lobby scene configures it
    static constexpr short MsgKicked = 48;  // not read by the game
    float prematchCountdown = 5.0f;         // not read by the game
    bool IsSoloGame = false;                // true only while the match load is being requested
    bool EnableBiggerStart = false;         // read by the player's hole at its start

  private:
    bool _isInGame = false;  // not read by the game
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
    bool _enableModeChoice = false;
    bool _enableModeReadouts = false;
    bool _enableLeaderCrown = false;
    bool _enableSoundSettings = false;
    bool _enableFirstMatchHint = false;
    bool _enableTidyDisplay = false;
};

using GameMode = HoleLobbyManager::GameMode;

}  // namespace sinkhole
