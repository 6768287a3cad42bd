// Audio: sound through SDL2_mixer. Opens the audio device, loads every WAV file of a content
// folder (read as SoundFiles reads them) as a sound named after the file (without ".wav"), plays
// effects on free channels and loops (music, ambience) under them, each at its bus's volume under
// a master volume, and counts the effects it played. Every voice is mixed with headroom and the
// sum goes through a limiter, so overlapping sounds never clip. Without a device Open fails and
// nothing is played.
#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "engine/platform/limiter.h"
#include "engine/platform/loop_mixer.h"
#include "engine/platform/sound.h"

namespace engine {

class Audio : public SoundPlayer {
  public:
    // Null, with `error` set, when no audio device opens or the folder holds no effect.
    // `folder` is relative to the content folder.
    static std::unique_ptr<Audio> Open(const std::string& folder, std::string& error);
    // One effect's file decoded for the open device (a Mix_Chunk*); null when it does not
    // decode. FreeEffect releases it.
    static void* DecodeEffect(const std::string& wave);
    static void FreeEffect(void* chunk);
    ~Audio() override;
    Audio(const Audio&) = delete;
    Audio& operator=(const Audio&) = delete;

    // An unknown name plays nothing and is not counted.
    void Play(const std::string& name, float volume) override;
    // 0..1; values outside are clamped.
    void SetMasterVolume(float v) override;
    float masterVolume() const { return master_; }
    void SetBusVolume(SoundBus bus, float v) override;
    // An unknown name plays nothing.
    void FadeLoop(const std::string& name, SoundBus bus, float level, float seconds) override;

    int effectCount() const { return static_cast<int>(chunks_.size()); }
    // Times each effect was started, by name.
    const std::map<std::string, int>& played() const { return played_; }
    int playedTotal() const;
    // "played 12 sound effects: gulp 1, pop_02 11" (or "played no sound effects").
    std::string PlayedSummary() const;

    // Each voice is mixed this much quieter than asked, and the limiter gives it back.
    static constexpr float kHeadroom = 0.5f;

  private:
    Audio() = default;
    // On the audio thread: the loops as the mix's first layer, the limiter on the whole mix.
    static void MixLoops(void* self, unsigned char* stream, int bytes);
    static void LimitMix(void* self, unsigned char* stream, int bytes);

    std::map<std::string, void*> chunks_;  // Mix_Chunk*, by effect name
    std::map<std::string, int> played_;
    float master_ = 1.0f;
    float music_ = 1.0f;
    float effects_ = 1.0f;
    std::mutex mixing_;  // the loops and the bus gains, shared with the audio thread
    std::optional<LoopMixer> loops_;
    std::optional<Limiter> limiter_;
    int channels_ = 2;
    float headroom_ = 1.0f;  // kHeadroom while the limiter runs
};

}  // namespace engine
