/*
 * Opens the mixer device, decodes a folder of effects into chunks and hooks two callbacks into
 * SDL_mixer: one writes the loops as the first layer of each buffer, the other limits the finished
 * mix. Effects get their volume once, when they start; loops are scaled in the callback, so they
 * follow later volume changes. The chunk map is filled before the hooks go in and stays unchanged
 * while they run, which lets loops read straight from chunk memory.
 */
#include "engine/platform/audio.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>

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
    int rate = kFrequency;
    Uint16 format = AUDIO_S16SYS;
    int channels = kChannels;
    // The device may open with another rate or channel count than asked, so the loops and the
    // limiter are built from what it reports.
    Mix_QuerySpec(&rate, &format, &channels);
    a->channels_ = channels;
    a->loops_.emplace(channels, rate);
    // The makeup is 1 / 0.5 = 2: a sound asked for at 0.8 is mixed at 0.4 and comes back at 0.8.
    a->limiter_.emplace(Limiter::Settings{.makeup = 1.0f / kHeadroom}, channels, rate);
    for (const SoundFile& f : ReadSoundFiles(folder)) {
        // Decoding converts to the open device's format, so it has to come after Mix_OpenAudio. A
        // file that does not decode is skipped.
        if (void* chunk = DecodeEffect(f.bytes)) {
            a->chunks_[f.name] = chunk;
        }
    }
    if (a->chunks_.empty()) {
        error = fmt::format("no sound effects in {}", folder);
        return nullptr;  // the destructor closes the device
    }
    // The device was asked for 16-bit samples; the loops and the limiter read nothing else, and
    // without the limiter to give it back the effects play without headroom.
    if (format == AUDIO_S16SYS) {
        a->headroom_ = kHeadroom;
        Mix_HookMusic(&Audio::MixLoops, a.get());
        Mix_SetPostMix(&Audio::LimitMix, a.get());
    }
    return a;
}

void Audio::MixLoops(void* self, unsigned char* stream, int bytes) {
    auto* a = static_cast<Audio*>(self);
    // MixInto adds to what the buffer holds, so it must start as silence.
    std::memset(stream, 0, static_cast<size_t>(bytes));
    const std::scoped_lock lock(a->mixing_);
    const float g = a->master_ * kHeadroom;
    // Bytes become frames: 4096 bytes of stereo are 2048 samples, or 1024 frames. The gains are in
    // the order MixInto indexes them, music first.
    a->loops_->MixInto(
        reinterpret_cast<std::int16_t*>(stream),
        static_cast<size_t>(bytes) / sizeof(std::int16_t) / static_cast<size_t>(a->channels_),
        {a->music_ * g, a->effects_ * g});
}

void Audio::LimitMix(void* self, unsigned char* stream, int bytes) {
    auto* a = static_cast<Audio*>(self);
    a->limiter_->Process(
        reinterpret_cast<std::int16_t*>(stream),
        static_cast<size_t>(bytes) / sizeof(std::int16_t) / static_cast<size_t>(a->channels_));
}

void* Audio::DecodeEffect(const std::string& wave) {
    // The stream reads the string's memory without copying it, so `wave` must last until the load
    // returns; the 1 makes the loader close the stream.
    SDL_RWops* in = SDL_RWFromConstMem(wave.data(), static_cast<int>(wave.size()));
    return in ? Mix_LoadWAV_RW(in, 1) : nullptr;
}

void Audio::FreeEffect(void* chunk) {
    Mix_FreeChunk(static_cast<Mix_Chunk*>(chunk));
}

Audio::~Audio() {
    // The hooks go first because the loops read chunk memory and the callbacks use this object;
    // then all channels stop, and only then are the chunks freed.
    Mix_HookMusic(nullptr, nullptr);
    Mix_SetPostMix(nullptr, nullptr);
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
    // For example, volume 0.5, effects bus 0.8 and headroom 0.5 under a full master give 0.2,
    // which becomes 26 of the mixer's 128 steps.
    const float v = std::clamp(volume, 0.0f, 1.0f) * master_ * effects_ * headroom_;
    // With every voice busy the effect is dropped: it would be lost in the others anyway.
    const int channel = Mix_PlayChannel(-1, chunk, 0);
    if (channel >= 0) {
        // The voice's volume, not the chunk's: the same effect may be playing louder elsewhere.
        Mix_Volume(channel, static_cast<int>(std::lround(v * MIX_MAX_VOLUME)));
        ++played_[name];
    }
}

void Audio::SetMasterVolume(float v) {
    const std::scoped_lock lock(mixing_);
    master_ = std::clamp(v, 0.0f, 1.0f);
}

void Audio::SetBusVolume(SoundBus bus, float v) {
    const std::scoped_lock lock(mixing_);
    (bus == SoundBus::Music ? music_ : effects_) = std::clamp(v, 0.0f, 1.0f);
}

void Audio::FadeLoop(const std::string& name, SoundBus bus, float level, float seconds) {
    const auto it = chunks_.find(name);
    if (it == chunks_.end() || !loops_) {
        return;
    }
    const auto* chunk = static_cast<const Mix_Chunk*>(it->second);
    // The track borrows the chunk's buffer; `alen` counts bytes, hence the division.
    const LoopMixer::Track track{reinterpret_cast<const std::int16_t*>(chunk->abuf),
                                 chunk->alen / sizeof(std::int16_t)};
    // Fade may grow the list of voices that the audio thread walks in MixLoops.
    const std::scoped_lock lock(mixing_);
    loops_->Fade(name, track, bus, level, seconds);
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
