// The mix that reaches the audio device: the limiter that keeps it under full scale, and the
// loops under the effects.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <numbers>
#include <vector>

#include <gtest/gtest.h>

#include "engine/platform/limiter.h"
#include "engine/platform/loop_mixer.h"

namespace {

constexpr int kRate = 44100;
constexpr int kChannels = 2;

// `seconds` of stereo frames: sines at the given frequencies and peak amplitudes (of full scale),
// summed and clipped as the mixer clips its sum.
std::vector<std::int16_t> Sines(std::vector<std::pair<float, float>> tones, float seconds) {
    const auto frames = static_cast<std::size_t>(seconds * kRate);
    std::vector<std::int16_t> out(frames * kChannels);
    for (std::size_t f = 0; f < frames; ++f) {
        float v = 0.0f;
        for (const auto& [hz, amplitude] : tones) {
            v += amplitude * std::sin(2.0f * std::numbers::pi_v<float> * hz *
                                      static_cast<float>(f) / static_cast<float>(kRate));
        }
        const auto s = static_cast<std::int16_t>(std::clamp(v * 32768.0f, -32768.0f, 32767.0f));
        out[f * kChannels] = s;
        out[f * kChannels + 1] = s;
    }
    return out;
}

int PeakOf(const std::vector<std::int16_t>& samples, std::size_t from = 0) {
    int peak = 0;
    for (std::size_t i = from; i < samples.size(); ++i) {
        peak = std::max(peak, std::abs(static_cast<int>(samples[i])));
    }
    return peak;
}

engine::Limiter MixLimiter() {
    // As the game mixes: every voice at half level, given back here.
    return engine::Limiter({.makeup = 2.0f}, kChannels, kRate);
}

}  // namespace

// A level-up over a burst of pops: voices whose sum, given back its headroom, is twice full
// scale. Nothing reaches full scale, and the loudest samples sit just under the ceiling.
TEST(Limiter, KeepsALoudPileUpUnderFullScale) {
    const struct {
        const char* what;
        std::vector<std::pair<float, float>> tones;
    } cases[] = {
        {"one voice at the headroom's edge", {{440.0f, 0.99f}}},
        {"five voices summing past it",
         {{523.0f, 0.3f}, {659.0f, 0.3f}, {784.0f, 0.3f}, {900.0f, 0.25f}, {140.0f, 0.35f}}},
        {"a low thump under a chime", {{60.0f, 0.6f}, {1046.0f, 0.4f}}},
    };
    for (const auto& c : cases) {
        std::vector<std::int16_t> mix = Sines(c.tones, 1.0f);
        engine::Limiter limiter = MixLimiter();
        limiter.Process(mix.data(), mix.size() / kChannels);
        const int peak = PeakOf(mix);
        EXPECT_LT(peak, 32767) << c.what;
        EXPECT_LE(peak, static_cast<int>(0.944f * 32768.0f) + 1) << c.what;
        EXPECT_GT(peak, static_cast<int>(0.85f * 32768.0f)) << c.what << ": limited far too hard";
    }
}

// Below the knee the mix only gets its headroom back, sample for sample; after a loud moment
// the gain comes back up instead of keeping the quiet part down.
TEST(Limiter, LeavesQuietSoundAloneAndRecoversAfterALoudOne) {
    const std::vector<std::int16_t> quiet = Sines({{330.0f, 0.3f}}, 0.5f);
    std::vector<std::int16_t> out = quiet;
    engine::Limiter limiter = MixLimiter();
    limiter.Process(out.data(), out.size() / kChannels);
    for (std::size_t i = 0; i < quiet.size(); ++i) {
        ASSERT_EQ(2 * quiet[i], out[i]) << "sample " << i;
    }
    std::vector<std::int16_t> loud = Sines({{330.0f, 0.95f}}, 0.2f);
    limiter.Process(loud.data(), loud.size() / kChannels);
    EXPECT_LT(limiter.gain(), 0.6f);
    std::vector<std::int16_t> after = quiet;
    limiter.Process(after.data(), after.size() / kChannels);
    EXPECT_GT(limiter.gain(), 0.95f);
    // The tail of the quiet part is back at its own level.
    EXPECT_GT(PeakOf(after, after.size() - std::size_t{kRate / 10} * kChannels),
              PeakOf(out) * 95 / 100);
}

namespace {

// A loop of `frames` frames whose every sample is `value`.
struct FlatLoop {
    std::vector<std::int16_t> samples;
    FlatLoop(std::size_t frames, std::int16_t value) : samples(frames * kChannels, value) {}
    engine::LoopMixer::Track track() const { return {samples.data(), samples.size()}; }
};

std::vector<std::int16_t> Mix(engine::LoopMixer& m, std::size_t frames,
                              std::array<float, 2> gains = {1.0f, 1.0f}) {
    std::vector<std::int16_t> out(frames * kChannels, 0);
    m.MixInto(out.data(), frames, gains);
    return out;
}

}  // namespace

// The match's rising layer comes in seconds after its loop and must land on the same beat.
TEST(LoopMixer, ALayerOfTheSameLengthStartsInStep) {
    using Bus = engine::LoopMixer::Bus;
    const FlatLoop match(1000, 100);
    const FlatLoop rise(1000, 100);
    const FlatLoop other(700, 100);
    engine::LoopMixer m(kChannels, kRate);
    m.Fade("match", match.track(), Bus::Music, 1.0f, 0.0f);
    Mix(m, 1234);
    m.Fade("rise", rise.track(), Bus::Music, 1.0f, 0.0f);
    m.Fade("ambience", other.track(), Bus::Effects, 1.0f, 0.0f);
    EXPECT_EQ(m.position("match"), 234u * kChannels);
    EXPECT_EQ(m.position("rise"), m.position("match"));
    EXPECT_EQ(m.position("ambience"), 0u);
    Mix(m, 5000);
    EXPECT_EQ(m.position("rise"), m.position("match"));
}

// A loop fades over the time it is given, on its bus's gain, and stops once silent.
TEST(LoopMixer, FadesOnItsBusAndStopsWhenSilent) {
    using Bus = engine::LoopMixer::Bus;
    const FlatLoop music(441, 1000);
    engine::LoopMixer m(kChannels, kRate);
    m.Fade("music", music.track(), Bus::Music, 0.5f, 0.01f);  // 441 frames
    std::vector<std::int16_t> out = Mix(m, 441, {0.8f, 0.0f});
    EXPECT_NEAR(out[2], 1000 * 0.8 * 0.5 / 441, 1.0);  // rising from silence
    EXPECT_EQ(out[out.size() - 1], 400);               // there by the end
    EXPECT_EQ(Mix(m, 10, {0.8f, 1.0f})[0], 400);       // and held
    EXPECT_EQ(Mix(m, 10, {0.0f, 1.0f})[0], 0);         // its bus silenced
    m.Fade("music", music.track(), Bus::Music, 0.0f, 0.01f);
    Mix(m, 440);
    EXPECT_TRUE(m.playing("music"));
    Mix(m, 2);
    EXPECT_FALSE(m.playing("music"));
    // Asked for silence, a loop not playing does not start.
    m.Fade("music", music.track(), Bus::Music, 0.0f, 1.0f);
    EXPECT_FALSE(m.playing("music"));
}
