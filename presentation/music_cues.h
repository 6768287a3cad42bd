// MusicCues: what the windowed game plays under its effects. The lobby has its own loop; a
// match has the match's loop over a low city ambience from the countdown on, and in the last
// seconds of a timed match the loop's rising layer comes in over it; at the end the music gives
// way to the fanfare while the city carries on. Changes fade rather than cut. It only listens to
// the game's state and asks the sound player to fade loops, so it changes nothing of a match.
#pragma once

#include <string>

namespace sinkhole {

class GameManager;

struct MusicCue {
    std::string music;  // the loop under everything; empty for none
    bool rise = false;  // the match loop's rising layer is in
    bool ambience = false;

    bool operator==(const MusicCue&) const = default;
};

class MusicCues {
  public:
    static constexpr const char* kLobbyMusic = "music_lobby";
    static constexpr const char* kMatchMusic = "music_match";
    static constexpr const char* kRise = "music_match_rise";
    static constexpr const char* kAmbience = "ambience_city";
    // The rising layer comes in with this many seconds left on the match's clock.
    static constexpr int kRiseSeconds = 10;

    // What should be heard with this match on (null: in the lobby).
    static MusicCue For(const GameManager* match);

    // Once a frame: fades what is heard towards what should be.
    void Step();

  private:
    MusicCue heard_;
};

}  // namespace sinkhole
