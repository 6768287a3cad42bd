/*
 * Checks an in-place shuffle and the index choice. The shuffle tests build a runtime with a fixed
 * seed before shuffling, while the index test passes its random value in directly and needs none.
 */
#include <algorithm>
#include <numeric>
#include <set>

#include <gtest/gtest.h>

#include "engine/runtime.h"
#include "records/fisher_yates_random.h"

using sinkhole::FisherYatesRandom;

TEST(FisherYatesRandomTest, ShuffleIsAPermutationOfTheSameList) {
    engine::Runtime rt({.assetDir = "", .seed = 3});
    for (size_t n : {0u, 1u, 2u, 10u}) {
        SCOPED_TRACE(n);
        for (int round = 0; round < 50; ++round) {
            std::vector<int> list(n);
            std::iota(list.begin(), list.end(), 0);
            std::vector<int>& result = FisherYatesRandom::Fisher_Yates_CardDeck_Shuffle(list);
            // Equal addresses show that the returned reference is the caller's own list, so the
            // checks below can read list.
            EXPECT_EQ(&list, &result);
            std::vector<int> sorted = list;
            std::sort(sorted.begin(), sorted.end());
            std::vector<int> expected(n);
            std::iota(expected.begin(), expected.end(), 0);
            EXPECT_EQ(expected, sorted);
        }
    }
}

TEST(FisherYatesRandomTest, EveryOrderOfThreeIsReachable) {
    // A shuffle that never picks the last remaining slot, or always swaps, misses some orders.
    std::set<std::vector<std::string>> seen;
    engine::Runtime rt({.assetDir = "", .seed = 7});
    for (int i = 0; i < 600; ++i) {
        std::vector<std::string> list{"a", "b", "c"};
        seen.insert(FisherYatesRandom::Fisher_Yates_CardDeck_Shuffle(list));
    }
    // Three distinct elements have 3! = 6 orders, so an even shuffle yields each about 100 times
    // in 600 rounds.
    EXPECT_EQ(6u, seen.size());
}

TEST(FisherYatesRandomTest, PickedIndexStaysBelowTheEnd) {
    // The engine's random value includes 1, which must not select the slot past the end.
    struct Case {
        size_t i;
        size_t remaining;
        float r;
        size_t expected;
    };
    // The results run from i to i + remaining - 1: {3, 7, 0.5} gives 3 + 3 = 6, {4, 2, 1.0} stops
    // at 5 instead of reaching 6, and a negative value stays at i.
    const Case cases[] = {
        {0, 10, 0.0f, 0}, {0, 10, 0.99f, 9}, {0, 10, 1.0f, 9}, {9, 1, 1.0f, 9},
        {3, 7, 0.5f, 6},  {4, 2, 1.0f, 5},   {0, 1, 0.0f, 0},  {2, 5, -0.1f, 2},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.expected, FisherYatesRandom::PickIndex(c.i, c.remaining, c.r))
            << c.i << " " << c.remaining << " " << c.r;
    }
}
