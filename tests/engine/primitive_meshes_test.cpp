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
        // Faces are culled by their winding: each triangle must turn the way its normals
        // point (the shaft, drawn from both sides, is exempt).
        if (c.name != "shaft") {
            int wrong = 0;
            for (size_t t = 0; t < m.indices.size(); t += 3) {
                const float* a = &m.vertices[std::size_t{m.indices[t]} * 6];
                const float* b = &m.vertices[std::size_t{m.indices[t + 1]} * 6];
                const float* d = &m.vertices[std::size_t{m.indices[t + 2]} * 6];
                const float e1[3] = {b[0] - a[0], b[1] - a[1], b[2] - a[2]};
                const float e2[3] = {d[0] - a[0], d[1] - a[1], d[2] - a[2]};
                const float n[3] = {e1[1] * e2[2] - e1[2] * e2[1], e1[2] * e2[0] - e1[0] * e2[2],
                                    e1[0] * e2[1] - e1[1] * e2[0]};
                // Against the mean of the three normals; slivers at a sphere's poles vanish.
                const float mean[3] = {a[3] + b[3] + d[3], a[4] + b[4] + d[4], a[5] + b[5] + d[5]};
                const float area2 = std::hypot(n[0], n[1], n[2]);
                if (area2 > 1e-6f && n[0] * mean[0] + n[1] * mean[1] + n[2] * mean[2] <= 0.0f) {
                    ++wrong;
                }
            }
            EXPECT_EQ(0, wrong);
        }
        EXPECT_NEAR(c.minY, lo, 1e-5f);
        EXPECT_NEAR(c.maxY, hi, 1e-5f);
        EXPECT_NEAR(c.maxRadius, radius, 1e-4f);
    }
}
