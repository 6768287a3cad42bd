// PlayerData: the one player's persistent profile (name, skin, profile experience, best scores,
// last game mode), a component on its own scene object that is made on first use and dies with
// its scene. It reads and writes only the six profile keys of the stored preferences; a stored
// skin the content has no picture for (a removed skin, a hand-edited file) reads as the default.
#pragma once

#include <string>

#include "engine/object/component.h"
#include "engine/object/object.h"

namespace engine {
class ContentRegistry;
}

namespace sinkhole {

class PlayerData : public engine::Component {
  public:
    static constexpr const char* PLAYER_PREFS_NAME = "a";
    static constexpr const char* PLAYER_PREFS_SKIN = "b";
    static constexpr const char* PLAYER_PREFS_XP = "c";
    static constexpr const char* PLAYER_PREFS_BEST_SCORE_SPEED_RUN = "d";
    static constexpr const char* PLAYER_PREFS_LAST_MODE = "e";
    static constexpr const char* PLAYER_PREFS_BEST_SCORE_TIMER = "f";

    // The live profile; when there is none (first use, or the last one went with its scene) a
    // new "[PLAYER_DATA]" object is made in the active scene and loaded from storage.
    static PlayerData& Instance();

    // Reads the six keys into the fields; absent keys give the defaults.
    void LoadData();
    // Writes the fields to their keys and flushes the stored preferences to disk at once.
    void SaveData();

    const std::string& Pseudo() const { return _pseudo; }
    void SetPseudo(std::string pseudo) { _pseudo = std::move(pseudo); }
    int Skin() const { return _skin; }
    // `skin` when the content's catalogue (the pictures of its "skins" folder) has it, else the
    // default skin, 0.
    static int ShownSkin(int skin);
    void SetSkin(int skin) { _skin = skin; }
    // Reads the stored value, not the field: an award adds to what was last saved, so that
    // awards made in a row each build on the one saved before.
    int Xp() const;
    void SetXp(int xp) { _xp = xp; }
    // Percent of the map cleared, two decimals.
    float BestScoreSpeedRun() const { return _bestScoreSpeedRun; }
    void SetBestScoreSpeedRun(float score) { _bestScoreSpeedRun = score; }
    // Points.
    int BestScoreTimer() const { return _bestScoreTimer; }
    void SetBestScoreTimer(int score) { _bestScoreTimer = score; }
    // A game mode's name ("Timer", "BattleRoyale", ...); an unknown name is the lobby's concern.
    const std::string& LastMode() const { return _lastMode; }
    void SetLastMode(std::string mode) { _lastMode = std::move(mode); }

  private:
    std::string _pseudo = "Player";
    int _skin = 0;
    int _xp = 0;
    float _bestScoreSpeedRun = 0.0f;
    int _bestScoreTimer = 0;
    std::string _lastMode = "Timer";

    // Static on purpose: the profile is the program's, not a match's. The object dies with its
    // scene and the next Instance() makes a new one from the stored preferences, so keeping
    // the reference across scenes carries nothing stale.
    static inline engine::ObjectRef<PlayerData> _instance;
};

// Makes PlayerData and Migration nameable in scene and prefab files.
void RegisterProfileComponents(engine::ContentRegistry& registry);

}  // namespace sinkhole
