// RandomSource: a seeded random generator; Random, the static view of the current runtime's
// match source; PresentationRandom, the view of its second source, for what only changes how
// things look (tips, pop-up choices), so that the match's draws depend on the seed alone.
// Ranges: Range(int a, int b) in [a, b), Range(float a, float b) in [a, b], Value() in [0, 1].
#pragma once

#include <cstdint>

namespace engine {

class RandomSource {
  public:
    // The match's stream; other streams of one seed are independent sequences.
    static constexpr std::uint64_t kMatchStream = 0xda3e39cb94b95bdbULL;
    static constexpr std::uint64_t kPresentationStream = 0x5be3c0f1a7d96e41ULL;

    explicit RandomSource(std::uint64_t seed = 0, std::uint64_t stream = kMatchStream) {
        Seed(seed, stream);
    }
    void Seed(std::uint64_t seed, std::uint64_t stream = kMatchStream);
    std::uint32_t NextU32();
    int Range(int a, int b);
    float Range(float a, float b);
    float Value();

  private:
    std::uint64_t state_ = 0;
    std::uint64_t inc_ = 0;
};

class Random {
  public:
    static int Range(int a, int b);
    static float Range(float a, float b);
    static float value();
};

class PresentationRandom {
  public:
    static int Range(int a, int b);
};

}  // namespace engine
