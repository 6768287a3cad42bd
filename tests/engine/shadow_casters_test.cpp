#include <array>
#include <cmath>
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

// A caster's square in the sun's clip coordinates lies on the tiles it reaches, with what lies
// beyond the map on the edge tiles.
TEST(ShadowCasters, TilesCoveringASquare) {
    using Tiles = ShadowCasters::Tiles;
    constexpr int kSide = ShadowCasters::kTileSide;
    const auto tile = [](int x, int y) { return Tiles{1} << (y * kSide + x); };
    const float step = 2.0f / kSide;  // a tile's width in clip coordinates
    struct Case {
        const char* what;
        float x0, y0, x1, y1;
        Tiles want;
    };
    const Case cases[] = {
        {"inside the first tile", -0.99f, -0.99f, -0.99f + 0.5f * step, -0.99f + 0.5f * step,
         tile(0, 0)},
        {"across a vertical edge", -1 + 0.9f * step, -1 + 0.1f * step, -1 + 1.1f * step,
         -1 + 0.2f * step, tile(0, 0) | tile(1, 0)},
        {"across a corner", -0.1f, -0.1f, 0.1f, 0.1f,
         tile(kSide / 2 - 1, kSide / 2 - 1) | tile(kSide / 2, kSide / 2 - 1) |
             tile(kSide / 2 - 1, kSide / 2) | tile(kSide / 2, kSide / 2)},
        {"beyond the top right corner", 1.5f, 1.5f, 2.0f, 2.0f, tile(kSide - 1, kSide - 1)},
        {"the whole map and more", -3, -3, 3, 3, ShadowCasters::kAllTiles},
        {"not a number", std::nanf(""), 0, 0, 0, ShadowCasters::kAllTiles},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.want, ShadowCasters::TilesCovering(c.x0, c.y0, c.x1, c.y1)) << c.what;
    }
}

// Each tile of the kept layer goes stale on its own: a caster moving on one tile leaves the
// others good, and once that tile is drawn again the layer is good everywhere. A caster that
// settled across a drawn tile and one that was not is kept only once both hold it.
TEST(ShadowCasters, TilesGoStaleOnTheirOwn) {
    using Tiles = ShadowCasters::Tiles;
    constexpr Tiles kLeft = 1, kRight = 2;
    ShadowCasters casters;
    const int left = 0, right = 0, across = 0;
    const auto pose = [](float x) {
        ShadowCasters::Model m{};
        m[12] = x;
        return m;
    };
    struct Frame {
        float leftX = 0.0f;
        bool withAcross = false;
    };
    std::array<State, 3> states{};
    const auto frame = [&](Frame f) {
        casters.BeginFrame();
        states[0] = casters.Record(&left, pose(f.leftX), true, kLeft);
        states[1] = casters.Record(&right, pose(1.0f), true, kRight);
        if (f.withAcross) {
            states[2] = casters.Record(&across, pose(2.0f), true, kLeft | kRight);
        }
    };
    for (int i = 0; i <= ShadowCasters::kStillFrames; ++i) {
        frame({});
    }
    EXPECT_EQ(ShadowCasters::kAllTiles, casters.StaleTiles()) << "never drawn";
    casters.MarkKept();
    frame({});
    EXPECT_EQ(0u, casters.StaleTiles());
    EXPECT_EQ((std::array<State, 3>{State::Kept, State::Kept}), states);

    frame({.leftX = 0.5f});
    EXPECT_EQ(kLeft, casters.StaleTiles()) << "the left caster moved";
    casters.MarkKept(kLeft);
    EXPECT_EQ(0u, casters.StaleTiles());
    for (int i = 0; i <= ShadowCasters::kStillFrames; ++i) {
        frame({.leftX = 0.5f, .withAcross = true});
    }
    EXPECT_EQ(0u, casters.StaleTiles()) << "casters settled since";
    EXPECT_EQ(State::Still, states[0]) << "settled after its tile was drawn";
    EXPECT_EQ(State::Still, states[2]);
    casters.MarkKept(kLeft);
    frame({.leftX = 0.5f, .withAcross = true});
    EXPECT_EQ(State::Kept, states[0]);
    EXPECT_EQ(State::Still, states[2]) << "the right tile was drawn without it";
    casters.MarkKept(kRight);
    frame({.leftX = 0.5f, .withAcross = true});
    EXPECT_EQ(State::Kept, states[2]);

    frame({.leftX = 0.5f});
    EXPECT_EQ(kLeft | kRight, casters.StaleTiles()) << "a caster on both tiles went";
}
