#include "lobby/scenery_random.h"

#include <cstdint>

#include "engine/math/random.h"
#include "engine/runtime.h"

namespace sinkhole {

namespace {

constexpr std::uint64_t kSceneryStream = 0x9e3779b97f4a7c15ULL;

// Neighbouring seeds start the generator in neighbouring states, whose first draws are nearly
// alike; the street's first wait is such a draw, so the seed is stirred first (SplitMix64).
std::uint64_t Stir(std::uint64_t x) {
    x += 0x9e3779b97f4a7c15ULL;
    x = (x ^ (x >> 30u)) * 0xbf58476d1ce4e5b9ULL;
    x = (x ^ (x >> 27u)) * 0x94d049bb133111ebULL;
    return x ^ (x >> 31u);
}

// One per runtime, seeded when first drawn from.
struct ScenerySource {
    engine::RandomSource source;
    bool seeded = false;
};

engine::RandomSource& Source() {
    engine::Runtime& rt = engine::Runtime::Get();
    ScenerySource& s = rt.Service<ScenerySource>();
    if (!s.seeded) {
        s.source.Seed(Stir(rt.options().seed), kSceneryStream);
        s.seeded = true;
    }
    return s.source;
}

}  // namespace

int SceneryRandom::Range(int a, int b) {
    return Source().Range(a, b);
}

float SceneryRandom::Range(float a, float b) {
    return Source().Range(a, b);
}

float SceneryRandom::value() {
    return Source().Value();
}

}  // namespace sinkhole
