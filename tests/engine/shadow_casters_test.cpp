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
