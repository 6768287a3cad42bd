/*
 * Measures each frame's peak after makeup, derives one gain for the whole frame and carries that
 * gain on to the next frame and the next call. Process must therefore see the buffers in stream
 * order.
 */
#include "engine/platform/limiter.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
constexpr float kFullScale = 32768.0f;
}  // namespace

Limiter::Limiter(Settings s, int channels, int rate)
    : s_(s),
      channels_(std::max(1, channels)),
      release_(1.0f -
               std::exp(-1.0f / (s.releaseSeconds * static_cast<float>(std::max(1, rate))))) {}

float Limiter::Curve(float level) const {
    if (level <= s_.knee) {
        return level;
    }
    // The bend leaves the knee with slope 1, so there is no corner. With the default settings a
    // level of 1.0 comes out near 0.906.
    const float room = s_.ceiling - s_.knee;
    return s_.knee + room * std::tanh((level - s_.knee) / room);
}

void Limiter::Process(std::int16_t* samples, std::size_t frames) {
    const auto width = static_cast<std::size_t>(channels_);
    for (std::size_t f = 0; f < frames; ++f) {
        std::int16_t* frame = samples + f * width;
        float peak = 0.0f;
        for (std::size_t c = 0; c < width; ++c) {
            // The loudest channel sets the gain for all of them, which keeps the stereo balance.
            peak = std::max(peak, std::fabs(static_cast<float>(frame[c])) * s_.makeup / kFullScale);
        }
        // Testing against the knee first also keeps a silent frame from dividing by zero.
        const float wanted = peak > s_.knee ? Curve(peak) / peak : 1.0f;
        // Down at once, so that no frame passes the curve; back up slowly, so that the gain does
        // not follow the waveform and distort it.
        gain_ = wanted < gain_ ? wanted : gain_ + (wanted - gain_) * release_;
        const float scale = s_.makeup * gain_;
        for (std::size_t c = 0; c < width; ++c) {
            const float v = std::round(static_cast<float>(frame[c]) * scale);
            frame[c] =
                static_cast<std::int16_t>(std::clamp(v, -kFullScale + 1.0f, kFullScale - 1.0f));
        }
    }
}

}  // namespace engine
