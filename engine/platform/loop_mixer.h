// LoopMixer: the looping tracks under the effects (music, ambience), mixed into the device's
// stream. Each loop fades to the level it is given over the time it is given, starts when it is
// given a level and stops once faded out. A loop as long as one already playing starts at that
// one's place, so that layers of one piece stay in step however late they come in. Each loop
// plays on a bus (music or effects) whose gain is applied as it is mixed.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/platform/sound.h"

namespace engine {

class LoopMixer {
  public:
    using Bus = SoundBus;

    // A loop's sound as the device plays it: interleaved frames of `channels` samples.
    struct Track {
        const std::int16_t* samples = nullptr;
        std::size_t count = 0;  // samples, a whole number of frames
    };

    LoopMixer(int channels, int rate);

    // Fades `name` to `level` (0..1) over `seconds`. An empty track plays nothing.
    void Fade(const std::string& name, Track track, Bus bus, float level, float seconds);
    // Adds the loops into `out` (`frames` interleaved frames), each at its level times its bus's
    // gain, saturating at full scale.
    void MixInto(std::int16_t* out, std::size_t frames, const std::array<float, 2>& busGain);

    bool playing(const std::string& name) const;
    // The level `name` has reached (0 when not playing).
    float level(const std::string& name) const;
    std::size_t position(const std::string& name) const;  // in samples, 0 when not playing

  private:
    struct Voice {
        std::string name;
        Track track;
        Bus bus;
        float level = 0.0f;
        float target = 0.0f;
        float step = 0.0f;   // level change per frame
        std::size_t at = 0;  // next sample
    };
    const Voice* Find(const std::string& name) const;

    int channels_;
    int rate_;
    std::vector<Voice> voices_;
};

}  // namespace engine
