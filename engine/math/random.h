// RandomSource: the one seeded random generator of a runtime, and Random, the static view of
// the current runtime's source. Ranges: Range(int a, int b) in [a, b), Range(float a, float b)
// in [a, b], Value() in [0, 1].
#pragma once

#include <cstdint>

namespace engine {

class RandomSource {
  public:
    explicit RandomSource(std::uint64_t seed = 0) { Seed(seed); }
    void Seed(std::uint64_t seed);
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

}  // namespace engine
