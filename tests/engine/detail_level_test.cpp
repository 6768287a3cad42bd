#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/detail_level.h"
#include "engine/render/projection.h"

namespace {

// A round primitive of radius `r` (a unit one scaled by 2r) at `at`.
std::array<float, 16> Round(engine::Vector3 at, float r) {
    return engine::Mat4::TRS(at, engine::Quaternion::Identity(), {2 * r, 2 * r, 2 * r}).m;
}

}  // namespace

// Through a camera at the origin looking along +z with a 90-degree field of view onto a picture
// 100 pixels tall, a unit length at depth d spans 50 / d pixels; the sun's orthographic view of a
// square 100 units across onto 1000 texels gives 10 texels a unit wherever a caster stands.
TEST(DetailLevel, FollowsTheSizeOnTheTarget) {
    engine::CameraView v;
    v.position = {0, 0, 0};
    v.rotation = engine::Quaternion::Identity();
    v.fieldOfView = 90.0f;
    v.nearClip = 0.5f;
    v.farClip = 500.0f;
    const engine::DetailScale camera(engine::ViewProjection(v, 100, 100), 100);
    const engine::DetailScale sun(
        engine::Mat4::Orthographic(50, 1, 400) * engine::Mat4::LookAlong({0, 200, 0}, {0, -1, 0}),
        1000);
    struct Case {
        const engine::DetailScale* scale;
        engine::Vector3 at;
        float radius;
        float pixels;  // its radius on the target, seen from as near as it reaches
        int level;
    };
    const Case cases[] = {
        {&camera, {0, 0, 4}, 1, 50.0f / 3, 0},
        {&camera, {0, 0, 5}, 1, 12.5f, 1},
        {&camera, {0, 0, 10}, 1, 50.0f / 9, 2},
        {&camera, {3, 2, 10}, 1, 50.0f / 9, 2},
        {&sun, {0, 0, 0}, 1, 10, 1},
        {&sun, {40, 5, -30}, 0.25f, 2.5f, 2},
    };
    for (const Case& c : cases) {
        const float pixels = c.scale->PixelRadius(Round(c.at, c.radius));
        EXPECT_NEAR(c.pixels, pixels, 1e-3f * c.pixels) << c.at.x << " " << c.at.z;
        EXPECT_EQ(c.level, engine::DetailLevel(pixels)) << c.at.x << " " << c.at.z;
    }
    EXPECT_EQ(0, engine::DetailLevel(camera.PixelRadius(Round({0, 0, 0.5f}, 1))))
        << "reaching the eye's plane";
    // Each coarser level keeps its outline within half a pixel of the round up to its limit.
    for (size_t i = 0; i < engine::kDetailMaxRadius.size(); ++i) {
        const float sides = static_cast<float>(engine::kDetailSegments[i + 1]);
        EXPECT_LT(engine::kDetailMaxRadius[i] * (1 - std::cos(3.14159265f / sides)), 0.5f);
    }
}
