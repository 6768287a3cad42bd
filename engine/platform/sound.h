// Sound: how game code asks for a sound effect by name. The request goes to the current
// runtime's player, which the windowed run installs when an audio device opens; without one
// (headless runs, tests, no device) nothing is played and nothing is recorded.
#pragma once

#include <string>

namespace engine {

// Which of the player's volumes a sound is heard at, beside the master volume.
enum class SoundBus { Music, Effects };

class SoundPlayer {
  public:
    virtual ~SoundPlayer() = default;
    // `volume` 0..1, on top of the player's own master volume.
    virtual void Play(const std::string& name, float volume) = 0;
    // The volume every effect is played at, 0..1.
    virtual void SetMasterVolume(float /*volume*/) {}
    // The music's and the effects' own volumes, 0..1, under the master volume.
    virtual void SetBusVolume(SoundBus /*bus*/, float /*volume*/) {}
    // Fades the looping track `name` to `level` (0..1) over `seconds`: a loop not playing
    // starts, one faded to 0 stops.
    virtual void FadeLoop(const std::string& /*name*/, SoundBus /*bus*/, float /*level*/,
                          float /*seconds*/) {}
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
    static void SetBusVolume(SoundBus bus, float volume);
    static void FadeLoop(const std::string& name, SoundBus bus, float level, float seconds);
};

}  // namespace engine
