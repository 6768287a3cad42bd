// Limiter: keeps the mixed sound under full scale. The voices are mixed with headroom (each one
// quieter than asked by a fixed factor, so that their sum rarely reaches the mixer's own hard
// clip); the limiter gives that level back and, where the sum would pass the ceiling, turns the
// whole mix down at once and lets it come back up over a release time. Its gain curve bends
// softly from the knee towards the ceiling and never reaches it, so no sample is ever at full
// scale. It works on interleaved 16-bit frames as the mixer hands them over.
#pragma once

#include <cstddef>
#include <cstdint>

namespace engine {

class Limiter {
  public:
    struct Settings {
        float makeup = 1.0f;     // gain given back to the mix before limiting
        float knee = 0.7f;       // level (of full scale) where the limiting starts to bend in
        float ceiling = 0.944f;  // what no output sample reaches (-0.5 dBFS)
        float releaseSeconds = 0.15f;
    };

    Limiter(Settings s, int channels, int rate);

    // Limits `frames` frames of `channels` interleaved samples in place.
    void Process(std::int16_t* samples, std::size_t frames);
    // The gain applied to the last frame, 1 when not limiting.
    float gain() const { return gain_; }

    // The level a peak `level` (of full scale) comes out at: itself up to the knee, then a soft
    // bend that approaches the ceiling without reaching it.
    float Curve(float level) const;

  private:
    Settings s_;
    int channels_;
    float release_;  // the share of the way back to unity gain taken each frame
    float gain_ = 1.0f;
};

}  // namespace engine
