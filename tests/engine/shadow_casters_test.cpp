#include <array>
#include <numeric>
#include <random>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/render/shadow_casters.h"

using engine::ShadowCasters;
using State = ShadowCasters::State;

// A caster counts as still after holding its pose for a while; the kept layer, once drawn,
// stays good while casters settle or move out of the sun's view, and goes stale when one it
// holds moves or goes.
TEST(ShadowCasters, KeptLayerFollowsTheCastersItHolds) {
    ShadowCasters casters;
    const int a = 0, b = 0, late = 0, far = 0;
    ShadowCasters::Model pose{};
    auto at = [&pose](float x) {
        ShadowCasters::Model p = pose;
        p[12] = x;
        return p;
    };
    struct Frame {
        bool withB = true;
        float bX = 2.0f;
        float farX = 3.0f;
        bool withLate = false;
    };
    auto frame = [&](Frame f) {
        casters.BeginFrame();
        const State s = casters.Record(&a, at(1.0f), true);
        if (f.withB) {
            casters.Record(&b, at(f.bX), true);
        }
        casters.Record(&far, at(f.farX), false);
        if (f.withLate) {
            casters.Record(&late, at(7.0f), true);
        }
        return s;
    };
    for (int i = 0; i < ShadowCasters::kStillFrames; ++i) {
        EXPECT_EQ(State::Moving, frame({})) << "nothing is still yet";
    }
    EXPECT_EQ(State::Still, frame({}));
    EXPECT_TRUE(casters.KeptLayerStale()) << "never drawn";
    casters.MarkKept();
    EXPECT_FALSE(casters.KeptLayerStale());

    EXPECT_EQ(State::Kept, frame({.farX = 9.0f}));
    EXPECT_FALSE(casters.KeptLayerStale()) << "a caster out of view moved";
    for (int i = 0; i <= ShadowCasters::kStillFrames; ++i) {
        frame({.farX = 9.0f, .withLate = true});
    }
    EXPECT_FALSE(casters.KeptLayerStale()) << "a caster settled after the layer was drawn";

    frame({.bX = 5.0f, .farX = 9.0f, .withLate = true});
    EXPECT_TRUE(casters.KeptLayerStale()) << "b moved";
    casters.MarkKept();
    frame({.withB = false, .bX = 5.0f, .farX = 9.0f, .withLate = true});
    EXPECT_FALSE(casters.KeptLayerStale()) << "b was moving, so the layer did not hold it";
    frame({.withB = false, .farX = 9.0f, .withLate = false});
    EXPECT_TRUE(casters.KeptLayerStale()) << "the late caster went";

    casters.BeginFrame();
    EXPECT_EQ(State::Moving, casters.Record(&late, at(7.0f), true))
        << "a caster seen again after a gap starts over";
}

// Casters are mostly recorded in the same order every frame, but objects come and go and the
// order shifts: whatever the order, each caster's state and the layer's staleness are those of
// the same frames recorded in a fixed order, also across the sweeps of casters long gone.
TEST(ShadowCasters, RecordingOrderDoesNotChangeTheOutcome) {
    constexpr int kCasters = 12;
    constexpr int kFrames = 3 * 64 + 10;
    std::array<int, kCasters> keys{};
    ShadowCasters shuffled, fixed;
    std::mt19937 random(7);
    std::vector<int> order(kCasters);
    std::iota(order.begin(), order.end(), 0);
    for (int frame = 0; frame < kFrames; ++frame) {
        // Now and then two casters swap places, one is missing for a frame or moves.
        if (frame % 3 == 0) {
            std::swap(order[random() % kCasters], order[random() % kCasters]);
        }
        const int missing = frame % 5 == 0 ? static_cast<int>(random() % kCasters) : -1;
        const int moved = frame % 7 == 0 ? static_cast<int>(random() % kCasters) : -1;
        auto pose = [&](int i) {
            ShadowCasters::Model m{};
            m[12] = static_cast<float>(i) + (i == moved ? 0.01f * static_cast<float>(frame) : 0);
            return m;
        };
        shuffled.BeginFrame();
        fixed.BeginFrame();
        std::array<State, kCasters> got{}, want{};
        for (int i : order) {
            if (i != missing) {
                got[i] = shuffled.Record(&keys[i], pose(i), i % 4 != 0);
            }
        }
        for (int i = 0; i < kCasters; ++i) {
            if (i != missing) {
                want[i] = fixed.Record(&keys[i], pose(i), i % 4 != 0);
            }
        }
        ASSERT_EQ(want, got) << "frame " << frame;
        ASSERT_EQ(fixed.KeptLayerStale(), shuffled.KeptLayerStale()) << "frame " << frame;
        if (fixed.KeptLayerStale()) {
            fixed.MarkKept();
            shuffled.MarkKept();
        }
    }
}
