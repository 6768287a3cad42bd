#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <tuple>

#include "engine/math/quaternion.h"
#include "engine/render/ground_mesh.h"

namespace {

using engine::Color;
using engine::GroundBox;

// Area of the upward faces by colour (red channel as the key), and whether any two overlap.
struct TopFaces {
    std::map<float, float> areaByRed;
    bool overlap = false;
};

TopFaces TopsOf(const engine::ColoredMesh& m) {
    TopFaces out;
    struct Rect {
        float x0, z0, x1, z1;
    };
    std::vector<Rect> rects;
    for (size_t q = 0; q < m.indices.size(); q += 6) {
        const float* a = &m.vertices[m.indices[q] * engine::ColoredMesh::kStride];
        const float* c = &m.vertices[m.indices[q + 2] * engine::ColoredMesh::kStride];
        if (a[4] < 0.5f) {
            continue;  // a side
        }
        const Rect r{std::min(a[0], c[0]), std::min(a[2], c[2]), std::max(a[0], c[0]),
                     std::max(a[2], c[2])};
        for (const Rect& o : rects) {
            out.overlap |= r.x0 < o.x1 && o.x0 < r.x1 && r.z0 < o.z1 && o.z0 < r.z1;
        }
        rects.push_back(r);
        out.areaByRed[a[6]] += (r.x1 - r.x0) * (r.z1 - r.z0);
    }
    return out;
}

}  // namespace

// A slab with two crossing streets and a raised square on the crossing: every spot is covered
// once, by the surface on top there, and the earlier of two equal tops keeps the spot.
TEST(GroundMesh, CoversEachSpotOnceWithTheTopSurface) {
    const std::vector<GroundBox> boxes = {
        {{-50, -1, -50}, {50, 0, 50}, Color{0.1f, 0, 0, 1}},   // slab
        {{-50, 0, -5}, {50, 0.02f, 5}, Color{0.2f, 0, 0, 1}},  // street along x
        {{-5, 0, -50}, {5, 0.02f, 50}, Color{0.3f, 0, 0, 1}},  // street along z
        {{-2, 0, -2}, {2, 0.5f, 2}, Color{0.4f, 0, 0, 1}},     // raised square
    };
    const TopFaces tops = TopsOf(engine::BuildGroundMesh(boxes));
    EXPECT_FALSE(tops.overlap);
    EXPECT_NEAR(100.0f * 100.0f - 2 * 1000.0f + 100.0f, tops.areaByRed.at(0.1f), 1e-2f);
    EXPECT_NEAR(1000.0f - 16.0f, tops.areaByRed.at(0.2f), 1e-2f);  // and the crossing
    EXPECT_NEAR(1000.0f - 100.0f, tops.areaByRed.at(0.3f), 1e-2f);
    EXPECT_NEAR(16.0f, tops.areaByRed.at(0.4f), 1e-2f);
}

// Quarter turns about the vertical keep a box mergeable (its extents swap); any other turn
// leaves it to be drawn on its own.
TEST(GroundMesh, OnlyBoxesAlongTheAxesMerge) {
    const auto model = [](float yaw, float pitch) {
        return engine::Mat4::TRS({1, 2, 3}, engine::Quaternion::Euler(pitch, yaw, 0), {10, 2, 4});
    };
    const auto turned = engine::AxisAlignedBox(model(90, 0), Color::White());
    ASSERT_TRUE(turned.has_value());
    EXPECT_NEAR(-1.0f, turned->min.x, 1e-4f);
    EXPECT_NEAR(3.0f, turned->max.x, 1e-4f);
    EXPECT_NEAR(-2.0f, turned->min.z, 1e-4f);
    EXPECT_NEAR(8.0f, turned->max.z, 1e-4f);
    EXPECT_TRUE(engine::AxisAlignedBox(model(180, 0), Color::White()).has_value());
    EXPECT_FALSE(engine::AxisAlignedBox(model(30, 0), Color::White()).has_value());
    EXPECT_FALSE(engine::AxisAlignedBox(model(0, 10), Color::White()).has_value());
}

// A hole's rim lies on the street it stands on, including one its ring only reaches over, but
// not on a raised block beside it, which is no skin of the ground.
TEST(GroundMesh, ARimLiesOnTheSurfaceUnderIt) {
    const std::vector<GroundBox> boxes = {
        {{-50, -1, -50}, {50, 0, 50}, Color::White()},   // slab
        {{-50, 0, -5}, {50, 0.04f, 5}, Color::White()},  // road
        {{-50, 0, 5}, {50, 0.02f, 8}, Color::White()},   // pavement beside it
        {{20, 0, 20}, {30, 1.0f, 30}, Color::White()},   // raised block
    };
    const struct {
        float x, z, radius, top;
    } cases[] = {
        {0, 0, 1, 0.04f},     // on the road
        {0, 6.5f, 1, 0.02f},  // on the pavement
        {0, 7.5f, 3, 0.04f},  // on the pavement, reaching over the road's edge
        {0, 20, 1, 0.0f},     // on the slab
        {19, 25, 2, 0.0f},    // beside the raised block, under its edge
    };
    for (const auto& c : cases) {
        EXPECT_FLOAT_EQ(c.top, engine::GroundTopUnder(boxes, {c.x, 0, c.z}, c.radius, 0.25f))
            << c.x << "," << c.z;
    }
}
