#include <gtest/gtest.h>

#include "engine/render/shadow_casters.h"

// A caster joins the still set after holding its pose for a while; the still set's signature
// changes when a member moves, and not for changes out of the sun's view.
TEST(ShadowCasters, StillSetAndItsSignatureFollowTheCasters) {
    engine::ShadowCasters casters;
    const int a = 0, b = 0, far = 0;
    engine::ShadowCasters::Model pose{};
    pose[12] = 1.0f;
    auto frame = [&](bool withB, float bX, float farX) {
        casters.BeginFrame();
        casters.Record(&a, pose, true);
        if (withB) {
            engine::ShadowCasters::Model p = pose;
            p[12] = bX;
            casters.Record(&b, p, true);
        }
        engine::ShadowCasters::Model p = pose;
        p[12] = farX;
        casters.Record(&far, p, false);
        return casters.stillSignature();
    };
    for (int i = 0; i < engine::ShadowCasters::kStillFrames; ++i) {
        EXPECT_EQ(0u, frame(true, 2.0f, 3.0f)) << "nothing is still yet";
    }
    const auto settled = frame(true, 2.0f, 3.0f);
    EXPECT_NE(0u, settled);
    EXPECT_EQ(settled, frame(true, 2.0f, 9.0f)) << "a caster out of view moved";
    const auto bMoved = frame(true, 5.0f, 9.0f);
    EXPECT_NE(settled, bMoved);
    const auto bGone = frame(false, 5.0f, 9.0f);
    EXPECT_EQ(bMoved, bGone) << "b had left the still set already";
    casters.BeginFrame();
    EXPECT_FALSE(casters.Record(&b, pose, true)) << "a caster seen again starts over";
}
