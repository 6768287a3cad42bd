#include <climits>
#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "engine/math/random.h"
#include "engine/runtime.h"

using namespace engine;

// Content placement and bot choices are drawn from this stream: a change to it changes every
// seeded run, so the first outputs are pinned.
TEST(RandomSource, FirstOutputsArePinned) {
    const struct {
        std::uint64_t seed;
        std::vector<std::uint32_t> words;
    } cases[] = {
        {0, {174444157u, 2543941438u, 3225358906u, 4049947941u, 2241886354u}},
        {7, {3536637593u, 1154887489u, 2902756104u, 1443040102u, 3514199328u}},
    };
    for (const auto& c : cases) {
        RandomSource r(c.seed);
        std::vector<std::uint32_t> words;
        for (size_t i = 0; i < c.words.size(); ++i) {
            words.push_back(r.NextU32());
        }
        EXPECT_EQ(c.words, words) << "seed " << c.seed;
    }
    RandomSource r(7);
    EXPECT_EQ(
        (std::vector<int>{82, 26, 67, 33}),
        (std::vector<int>{r.Range(0, 100), r.Range(0, 100), r.Range(0, 100), r.Range(0, 100)}));
    EXPECT_EQ(0.462590158f, r.Value());
    EXPECT_EQ(0.598858297f, r.Value());
}

TEST(RandomSource, RangesKeepTheirContracts) {
    RandomSource r(3);
    bool sawLow = false;
    bool sawHigh = false;
    for (int i = 0; i < 2000; ++i) {
        const int v = r.Range(-3, 4);
        ASSERT_GE(v, -3);
        ASSERT_LT(v, 4);
        sawLow |= v == -3;
        sawHigh |= v == 3;
        const int wide = r.Range(INT_MIN, INT_MAX);
        ASSERT_LT(wide, INT_MAX);
        const float f = r.Range(-0.5f, 2.5f);
        ASSERT_GE(f, -0.5f);
        ASSERT_LE(f, 2.5f);
        const float reversed = r.Range(2.0f, 1.0f);
        ASSERT_GE(reversed, 1.0f);
        ASSERT_LE(reversed, 2.0f);
    }
    EXPECT_TRUE(sawLow && sawHigh);
    EXPECT_EQ(5, r.Range(5, 5));
    EXPECT_EQ(5, r.Range(5, -2));
    EXPECT_EQ(1.25f, r.Range(1.25f, 1.25f));

    // Seeds whose first draw is exactly 1 and exactly 0: both ends of a float range are reached,
    // and never passed even where rounding of a mixed-sign range would carry past them.
    const float a = -401.653168f;
    const float b = 186.130981f;
    EXPECT_EQ(1.0f, RandomSource(4606929).Value());
    EXPECT_EQ(b, RandomSource(4606929).Range(a, b));
    EXPECT_EQ(a, RandomSource(4606929).Range(b, a));
    EXPECT_EQ(0.0f, RandomSource(11112549).Value());
    EXPECT_EQ(a, RandomSource(11112549).Range(a, b));
}

TEST(RandomSource, ARuntimeSeededTheSameDrawsTheSame) {
    auto draws = [](unsigned long long seed) {
        RuntimeOptions o;
        o.seed = seed;
        Runtime rt(o);
        std::vector<float> out;
        for (int i = 0; i < 8; ++i) {
            out.push_back(static_cast<float>(Random::Range(0, 1000)));
            out.push_back(Random::Range(-1.0f, 1.0f));
            out.push_back(Random::value());
        }
        return out;
    };
    EXPECT_EQ(draws(42), draws(42));
    EXPECT_NE(draws(42), draws(43));
}
