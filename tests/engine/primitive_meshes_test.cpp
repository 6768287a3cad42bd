#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "engine/render/primitive_meshes.h"

// Every primitive: whole triangles, indices inside the vertex list, unit normals, and the
// extents the renderer scales them by.
TEST(PrimitiveMeshes, AreWellFormedAndOfTheirStatedSize) {
    struct Case {
        std::string name;
        std::function<engine::MeshData()> make;
        float minY, maxY, maxRadius;
    };
    const Case cases[] = {
        {"box", [] { return engine::BoxMesh(); }, -0.5f, 0.5f, std::sqrt(0.5f)},
        {"cylinder", [] { return engine::CylinderMesh(24); }, -0.5f, 0.5f, 0.5f},
        {"sphere", [] { return engine::SphereMesh(12, 24); }, -0.5f, 0.5f, 0.5f},
        {"disc", [] { return engine::DiscMesh(48); }, 0.0f, 0.0f, 1.0f},
        {"shaft", [] { return engine::ShaftMesh(48); }, -1.0f, 0.0f, 1.0f},
        {"ring", [] { return engine::RingMesh(48, 0.9f); }, 0.0f, 0.0f, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const engine::MeshData m = c.make();
        ASSERT_GT(m.indices.size(), 0u);
        EXPECT_EQ(0u, m.indices.size() % 3);
        for (auto i : m.indices) {
            ASSERT_LT(i, m.vertexCount());
        }
        float lo = 1e9f, hi = -1e9f, radius = 0.0f;
        for (size_t v = 0; v < m.vertexCount(); ++v) {
            const float* p = &m.vertices[v * 6];
            EXPECT_NEAR(1.0f, std::hypot(p[3], p[4], p[5]), 1e-4f);
            lo = std::min(lo, p[1]);
            hi = std::max(hi, p[1]);
            radius = std::max(radius, std::hypot(p[0], p[2]));
        }
        EXPECT_NEAR(c.minY, lo, 1e-5f);
        EXPECT_NEAR(c.maxY, hi, 1e-5f);
        EXPECT_NEAR(c.maxRadius, radius, 1e-4f);
    }
}
