#include <cmath>

#include <gtest/gtest.h>

#include "engine/render/frustum.h"
#include "engine/render/projection.h"

namespace {

// A camera at the origin looking along +z with a 90-degree field of view, a square picture and
// clip planes at 1 and 100.
engine::Frustum TestFrustum() {
    engine::CameraView v;
    v.position = {0, 0, 0};
    v.rotation = engine::Quaternion::Identity();
    v.fieldOfView = 90.0f;
    v.nearClip = 1.0f;
    v.farClip = 100.0f;
    return engine::Frustum(engine::ViewProjection(v, 100, 100));
}

}  // namespace

// What the test camera's frustum keeps and what it leaves out.
TEST(Frustum, KeepsWhatTheViewCanSeeAndNothingWhollyOutside) {
    const engine::Frustum f = TestFrustum();
    struct Case {
        engine::Vector3 centre;
        float radius;
        bool seen;
    };
    const Case cases[] = {
        {{0, 0, 10}, 0.5f, true},      // straight ahead
        {{0, 0, -10}, 0.5f, false},    // behind the camera
        {{0, 0, -10}, 11.5f, true},    // behind, but big enough to reach past the near plane
        {{0, 0, 120}, 5.0f, false},    // beyond the far plane
        {{0, 0, 120}, 25.0f, true},    // reaching back over it
        {{30, 0, 10}, 1.0f, false},    // far off to the right at 45 degrees
        {{10.5f, 0, 10}, 1.0f, true},  // just over the right edge, still touching it
        {{0, -30, 10}, 1.0f, false},   // below
        {{0, 0, 0.2f}, 0.1f, false},   // in front of the near plane
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.seen, f.Sees(c.centre, c.radius))
            << c.centre.x << "," << c.centre.y << "," << c.centre.z << " r " << c.radius;
    }
}

// A long, thin box turned about the vertical beside the same camera's right edge: its bounding
// sphere reaches into the view either way, the box itself only when it points into it.
TEST(Frustum, ABoxIsSeenOnlyWhenItReachesIntoTheView) {
    const engine::Frustum f = TestFrustum();
    struct Case {
        float turn;  // degrees about the vertical
        engine::Vector3 centre;
        bool seen;
    };
    const Case cases[] = {
        {0, {0, 0, 20}, true},     // straight ahead
        {45, {40, 0, 20}, false},  // off to the right, lying along the right edge
        {-45, {40, 0, 20}, true},  // the same, turned to reach back across the edge
        {0, {0, 0, -20}, false},   // behind the camera
        {0, {0, 0, 113}, true},    // its near end inside the far plane
        {0, {0, 0, 116}, false},   // wholly beyond it
    };
    for (const Case& c : cases) {
        const engine::Mat4 m = engine::Mat4::TRS(c.centre, engine::Quaternion::Euler(0, c.turn, 0),
                                                 engine::Vector3{1, 1, 30});
        EXPECT_EQ(c.seen, f.SeesBox(m.m)) << c.turn << " at " << c.centre.x << "," << c.centre.z;
        const float r = 0.5f * std::sqrt(1.0f + 1.0f + 900.0f);
        EXPECT_TRUE(f.Sees(c.centre, r) || !c.seen) << "the sphere is the looser test";
    }
}
