#include "engine/math/random.h"

#include <algorithm>

#include "engine/runtime.h"

namespace engine {

// PCG32 (XSH RR), the same stream on every compiler and standard library.
void RandomSource::Seed(std::uint64_t seed, std::uint64_t stream) {
    state_ = 0;
    inc_ = (stream << 1u) | 1u;
    NextU32();
    state_ += seed;
    NextU32();
}

std::uint32_t RandomSource::NextU32() {
    const std::uint64_t old = state_;
    state_ = old * 6364136223846793005ULL + inc_;
    const auto xorshifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
    const auto rot = static_cast<std::uint32_t>(old >> 59u);
    return (xorshifted >> rot) | (xorshifted << ((~rot + 1u) & 31u));
}

int RandomSource::Range(int a, int b) {
    if (b <= a) {
        return a;
    }
    const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(b) - a);
    // Multiply-shift keeps the draw unbiased enough for game use and needs one word.
    const std::uint64_t r = (static_cast<std::uint64_t>(NextU32()) * span) >> 32u;
    return static_cast<int>(static_cast<std::int64_t>(a) + static_cast<std::int64_t>(r));
}

float RandomSource::Value() {
    // 24 bits over [0, 2^24]: both ends reachable, as the inclusive float range requires.
    const std::uint32_t r = NextU32() % ((1u << 24u) + 1u);
    return static_cast<float>(r) / static_cast<float>(1u << 24u);
}

float RandomSource::Range(float a, float b) {
    const float r = a + (b - a) * Value();
    // When a and b differ in sign or size, rounding can carry the sum one step past an end.
    return std::clamp(r, std::min(a, b), std::max(a, b));
}

int Random::Range(int a, int b) {
    return Runtime::Get().random().Range(a, b);
}
float Random::Range(float a, float b) {
    return Runtime::Get().random().Range(a, b);
}
float Random::value() {
    return Runtime::Get().random().Value();
}
int PresentationRandom::Range(int a, int b) {
    return Runtime::Get().presentationRandom().Range(a, b);
}

}  // namespace engine
