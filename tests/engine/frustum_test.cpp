#include <gtest/gtest.h>

#include "engine/render/frustum.h"
#include "engine/render/projection.h"

// A camera at the origin looking along +z with a 90-degree field of view, a square picture and
// clip planes at 1 and 100: what its frustum keeps and what it leaves out.
TEST(Frustum, KeepsWhatTheViewCanSeeAndNothingWhollyOutside) {
    engine::CameraView v;
    v.position = {0, 0, 0};
    v.rotation = engine::Quaternion::Identity();
    v.fieldOfView = 90.0f;
    v.nearClip = 1.0f;
    v.farClip = 100.0f;
    const engine::Frustum f(engine::ViewProjection(v, 100, 100));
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
