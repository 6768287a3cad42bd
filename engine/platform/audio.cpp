#include "engine/platform/audio.h"

#include <algorithm>
#include <cmath>

#include <SDL.h>
#include <SDL_mixer.h>
#include <fmt/format.h>

#include "engine/platform/sound_files.h"

namespace engine {

namespace {
constexpr int kFrequency = 44100;
constexpr int kChannels = 2;
constexpr int kChunkFrames = 1024;
// Enough voices for a burst of pops over a chime.
constexpr int kMixChannels = 24;
}  // namespace

std::unique_ptr<Audio> Audio::Open(const std::string& folder, std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = fmt::format("no audio: {}", SDL_GetError());
        return nullptr;
    }
    if (Mix_OpenAudio(kFrequency, AUDIO_S16SYS, kChannels, kChunkFrames) != 0) {
        error = fmt::format("no audio device: {}", Mix_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    Mix_AllocateChannels(kMixChannels);
    std::unique_ptr<Audio> a(new Audio());
    for (const SoundFile& f : ReadSoundFiles(folder)) {
        if (void* chunk = DecodeEffect(f.bytes)) {
            a->chunks_[f.name] = chunk;
        }
    }
    if (a->chunks_.empty()) {
        error = fmt::format("no sound effects in {}", folder);
        return nullptr;  // the destructor closes the device
    }
    return a;
}

void* Audio::DecodeEffect(const std::string& wave) {
    SDL_RWops* in = SDL_RWFromConstMem(wave.data(), static_cast<int>(wave.size()));
    return in ? Mix_LoadWAV_RW(in, 1) : nullptr;
}

void Audio::FreeEffect(void* chunk) {
    Mix_FreeChunk(static_cast<Mix_Chunk*>(chunk));
}

Audio::~Audio() {
    Mix_HaltChannel(-1);
    for (auto& [name, chunk] : chunks_) {
        FreeEffect(chunk);
    }
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void Audio::Play(const std::string& name, float volume) {
    const auto it = chunks_.find(name);
    if (it == chunks_.end()) {
        return;
    }
    auto* chunk = static_cast<Mix_Chunk*>(it->second);
    const float v = std::clamp(volume, 0.0f, 1.0f) * master_;
    // With every voice busy the effect is dropped: it would be lost in the others anyway.
    const int channel = Mix_PlayChannel(-1, chunk, 0);
    if (channel >= 0) {
        // The voice's volume, not the chunk's: the same effect may be playing louder elsewhere.
        Mix_Volume(channel, static_cast<int>(std::lround(v * MIX_MAX_VOLUME)));
        ++played_[name];
    }
}

void Audio::SetMasterVolume(float v) {
    master_ = std::clamp(v, 0.0f, 1.0f);
}

int Audio::playedTotal() const {
    int n = 0;
    for (const auto& [name, count] : played_) {
        n += count;
    }
    return n;
}

std::string Audio::PlayedSummary() const {
    const int total = playedTotal();
    if (total == 0) {
        return "played no sound effects";
    }
    std::string s = fmt::format("played {} sound effects:", total);
    const char* sep = " ";
    for (const auto& [name, count] : played_) {
        s += fmt::format("{}{} {}", sep, name, count);
        sep = ", ";
    }
    return s;
}

}  // namespace engine
