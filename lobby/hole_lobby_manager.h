// HoleLobbyManager: the lobby's record of the game mode of the next match and of the feature
// switches. The record outlives the lobby scene (the match reads it through Instance()); a new
// lobby start replaces it. The lobby screens themselves come with the lobby.
#pragma once

#include <optional>
#include <string>

namespace sinkhole {

class HoleLobbyManager {
  public:
    enum class GameMode { Timer = 0, Multiplayer = 1, BattleRoyale = 2, SpeedRun = 3 };

    // The current record (made on first use) of the running game.
    static HoleLobbyManager& Instance();
    // Starts a new record, as entering the lobby does.
    static HoleLobbyManager& ResetInstance();

    GameMode CurrentGameMode() const { return _gameMode; }
    // Sets the mode of the match about to be played.
    void SetCurrentGameMode(GameMode m) { _gameMode = m; }
    GameMode DefaultMode() const { return _defaultMode; }
    void SetDefaultMode(GameMode m) { _defaultMode = m; }

    static const char* ModeName(GameMode m);
    static std::optional<GameMode> ModeFromName(const std::string& name);

    bool EnableBiggerStart = false;
    // Narrows the bots' ranks for a new player; acts in timed matches only.
    bool EnableEasyOnboarding() const {
        return _enableEasyOnboarding && _gameMode == GameMode::Timer;
    }
    void SetEnableEasyOnboarding(bool v) { _enableEasyOnboarding = v; }

  private:
    bool _enableEasyOnboarding = false;
    GameMode _gameMode = GameMode::Timer;
    GameMode _defaultMode = GameMode::Timer;
};

using GameMode = HoleLobbyManager::GameMode;

}  // namespace sinkhole
