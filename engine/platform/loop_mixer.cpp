/*
 * Keeps one voice per loop name: Fade adds a voice or gives it a new target, and MixInto moves its
 * level frame by frame, adds its samples and drops it once faded out. Samples are borrowed, so
 * they must outlive the voice. There is no lock here; callers must keep Fade and MixInto from
 * overlapping.
 */
#include "engine/platform/loop_mixer.h"

#include <algorithm>
#include <cmath>

namespace engine {

LoopMixer::LoopMixer(int channels, int rate)
    : channels_(std::max(1, channels)), rate_(std::max(1, rate)) {}

const LoopMixer::Voice* LoopMixer::Find(const std::string& name) const {
    for (const Voice& v : voices_) {
        if (v.name == name) {
            return &v;
        }
    }
    return nullptr;
}

bool LoopMixer::playing(const std::string& name) const {
    return Find(name) != nullptr;
}

float LoopMixer::level(const std::string& name) const {
    const Voice* v = Find(name);
    return v ? v->level : 0.0f;
}

std::size_t LoopMixer::position(const std::string& name) const {
    const Voice* v = Find(name);
    return v ? v->at : 0;
}

void LoopMixer::Fade(const std::string& name, Track track, Bus bus, float level, float seconds) {
    const auto width = static_cast<std::size_t>(channels_);
    // At least one whole frame is required, so the wrap in MixInto never divides by zero.
    if (!track.samples || track.count < width) {
        return;
    }
    const float target = std::isfinite(level) ? std::clamp(level, 0.0f, 1.0f) : 0.0f;
    auto it = std::find_if(voices_.begin(), voices_.end(),
                           [&](const Voice& v) { return v.name == name; });
    if (it == voices_.end()) {
        if (target <= 0.0f) {
            return;
        }
        Voice v{name, track, bus};
        // A stereo track of 7 samples is cut to 6, so the position always starts a frame and reads
        // stay inside the track.
        v.track.count -= v.track.count % width;
        for (const Voice& other : voices_) {
            if (other.track.count == v.track.count) {
                v.at = other.at;
                break;
            }
        }
        voices_.push_back(v);
        it = voices_.end() - 1;
    }
    // A loop already playing keeps its track and position; only its bus and fade change.
    it->bus = bus;
    it->target = target;
    // At least one frame, so zero seconds means a jump. From 0.2 to 1.0 over 2 s at 44100, the
    // step is 0.8 / 88200, about 0.000009.
    const float frames = std::max(1.0f, seconds * static_cast<float>(rate_));
    it->step = std::max(std::fabs(target - it->level) / frames, 1e-6f);
}

void LoopMixer::MixInto(std::int16_t* out, std::size_t frames,
                        const std::array<float, 2>& busGain) {
    const auto width = static_cast<std::size_t>(channels_);
    for (Voice& v : voices_) {
        const float bus = busGain[v.bus == Bus::Music ? 0 : 1];
        for (std::size_t f = 0; f < frames; ++f) {
            if (v.level < v.target) {
                // Stopping exactly on the target ends the fade and lets the removal test below see
                // a true zero.
                v.level = std::min(v.target, v.level + v.step);
            } else if (v.level > v.target) {
                v.level = std::max(v.target, v.level - v.step);
            }
            const float g = v.level * bus;
            for (std::size_t c = 0; c < width; ++c) {
                std::int16_t& o = out[f * width + c];
                const float mixed =
                    static_cast<float>(o) + static_cast<float>(v.track.samples[v.at + c]) * g;
                o = static_cast<std::int16_t>(std::clamp(mixed, -32768.0f, 32767.0f));
            }
            v.at = (v.at + width) % v.track.count;
        }
    }
    // Both must be zero: a new loop also starts at level 0, but with a target above it.
    std::erase_if(voices_, [](const Voice& v) { return v.level <= 0.0f && v.target <= 0.0f; });
}

}  // namespace engine
