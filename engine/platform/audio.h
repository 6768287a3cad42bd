// Audio: sound effects through SDL2_mixer. Opens the audio device, loads every WAV file of a
// content folder (read as SoundFiles reads them) as an effect named after the file (without
// ".wav"), plays them on free channels at a master volume, and counts what it played. Without a
// device Open fails and nothing is played.
#pragma once

#include <map>
#include <memory>
#include <string>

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

    int effectCount() const { return static_cast<int>(chunks_.size()); }
    // Times each effect was started, by name.
    const std::map<std::string, int>& played() const { return played_; }
    int playedTotal() const;
    // "played 12 sound effects: gulp 1, pop_02 11" (or "played no sound effects").
    std::string PlayedSummary() const;

  private:
    Audio() = default;
    std::map<std::string, void*> chunks_;  // Mix_Chunk*, by effect name
    std::map<std::string, int> played_;
    float master_ = 1.0f;
};

}  // namespace engine
