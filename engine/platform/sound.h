// Sound: how game code asks for a sound effect by name. The request goes to the current
// runtime's player, which the windowed run installs when an audio device opens; without one
// (headless runs, tests, no device) nothing is played and nothing is recorded.
#pragma once

#include <string>

namespace engine {

class SoundPlayer {
  public:
    virtual ~SoundPlayer() = default;
    // `volume` 0..1, on top of the player's own master volume.
    virtual void Play(const std::string& name, float volume) = 0;
    // The volume every effect is played at, 0..1.
    virtual void SetMasterVolume(float /*volume*/) {}
};

struct Sound {
    SoundPlayer* player = nullptr;

    static void Play(const std::string& name, float volume = 1.0f);
    // True while a player is installed: callers may skip work that only feeds sound.
    static bool Enabled();
    // The runtime keeps only the pointer; the caller keeps the player alive while installed.
    static void Install(SoundPlayer* player);
    // Sets the installed player's master volume, 0..1 (nothing without a player).
    static void SetMasterVolume(float volume);
};

}  // namespace engine
