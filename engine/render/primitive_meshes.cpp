/*
 * Builds triangle lists with a position and a normal per vertex. Indices are computed from the
 * order in which the vertices were appended, so the two must change together. Round shapes run
 * from +z towards +x and repeat their first column at the full turn: `segments` slices take
 * segments + 1 columns, and no index has to wrap back to the start.
 */
#include "engine/render/primitive_meshes.h"

#include <cmath>

namespace engine {

namespace {

constexpr float kPi = 3.14159265358979f;

void Vertex(MeshData& m, float x, float y, float z, float nx, float ny, float nz) {
    m.vertices.insert(m.vertices.end(), {x, y, z, nx, ny, nz});
}

std::uint32_t Next(const MeshData& m) {
    return static_cast<std::uint32_t>(m.vertexCount());
}

// Splits the four vertices from `a` on along the diagonal from first to third; they must have been
// appended in order around the face.
void Quad(MeshData& m, std::uint32_t a) {
    m.indices.insert(m.indices.end(), {a, a + 1, a + 2, a, a + 2, a + 3});
}

// A flat fan facing up (or down) at height y.
void Cap(MeshData& m, int segments, float radius, float y, float ny) {
    const std::uint32_t centre = Next(m);
    Vertex(m, 0, y, 0, 0, ny, 0);
    for (int i = 0; i <= segments; ++i) {
        const float a = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(segments);
        Vertex(m, radius * std::sin(a), y, radius * std::cos(a), 0, ny, 0);
    }
    // Wound the same way seen from the side the cap faces, up or down.
    for (int i = 0; i < segments; ++i) {
        // With 3 segments the rim takes centre + 1 to centre + 4, so the last triangle, k = 2,
        // joins centre, centre + 3 and centre + 4.
        const auto k = static_cast<std::uint32_t>(i);
        if (ny > 0.0f) {
            m.indices.insert(m.indices.end(), {centre, centre + 1 + k, centre + 2 + k});
        } else {
            m.indices.insert(m.indices.end(), {centre, centre + 2 + k, centre + 1 + k});
        }
    }
}

}  // namespace

MeshData BoxMesh() {
    MeshData m;
    // Each face: its normal and two in-plane axes.
    const float faces[6][9] = {{1, 0, 0, 0, 1, 0, 0, 0, 1}, {-1, 0, 0, 0, 1, 0, 0, 0, -1},
                               {0, 1, 0, 0, 0, 1, 1, 0, 0}, {0, -1, 0, 0, 0, -1, 1, 0, 0},
                               {0, 0, 1, 1, 0, 0, 0, 1, 0}, {0, 0, -1, -1, 0, 0, 0, 1, 0}};
    // In each row the cross product of the two axes is the normal, so the corners run the same way
    // round on all six faces. The first row's corner (-1, -1) becomes (0.5, -0.5, -0.5).
    for (const auto& f : faces) {
        const std::uint32_t a = Next(m);
        const float corners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
        for (const auto& c : corners) {
            Vertex(m, 0.5f * (f[0] + c[0] * f[3] + c[1] * f[6]),
                   0.5f * (f[1] + c[0] * f[4] + c[1] * f[7]),
                   0.5f * (f[2] + c[0] * f[5] + c[1] * f[8]), f[0], f[1], f[2]);
        }
        Quad(m, a);
    }
    return m;
}

MeshData CylinderMesh(int segments) {
    MeshData m;
    const std::uint32_t side = Next(m);
    for (int i = 0; i <= segments; ++i) {
        const float a = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(segments);
        const float s = std::sin(a);
        const float c = std::cos(a);
        Vertex(m, 0.5f * s, -0.5f, 0.5f * c, s, 0, c);
        Vertex(m, 0.5f * s, 0.5f, 0.5f * c, s, 0, c);
    }
    for (int i = 0; i < segments; ++i) {
        // Each column is a bottom and a top vertex, so a + 2 is the bottom of the next one. With 8
        // segments the last a is 14, and a + 3 = 17 is the last of the 18 side vertices.
        const std::uint32_t a = side + static_cast<std::uint32_t>(2 * i);
        m.indices.insert(m.indices.end(), {a, a + 2, a + 3, a, a + 3, a + 1});
    }
    // The caps bring their own rim vertices: the side's normals point outwards, and sharing them
    // would shade the sharp edge as if it were rounded.
    Cap(m, segments, 0.5f, 0.5f, 1.0f);
    Cap(m, segments, 0.5f, -0.5f, -1.0f);
    return m;
}

MeshData SphereMesh(int rings, int segments) {
    MeshData m;
    for (int r = 0; r <= rings; ++r) {
        const float polar = kPi * static_cast<float>(r) / static_cast<float>(rings);
        for (int s = 0; s <= segments; ++s) {
            const float a = 2.0f * kPi * static_cast<float>(s) / static_cast<float>(segments);
            const float nx = std::sin(polar) * std::sin(a);
            const float ny = std::cos(polar);
            const float nz = std::sin(polar) * std::cos(a);
            Vertex(m, 0.5f * nx, 0.5f * ny, 0.5f * nz, nx, ny, nz);
        }
    }
    const auto row = static_cast<std::uint32_t>(segments + 1);
    for (int r = 0; r < rings; ++r) {
        for (int s = 0; s < segments; ++s) {
            const std::uint32_t a =
                static_cast<std::uint32_t>(r) * row + static_cast<std::uint32_t>(s);
            // At a pole a whole row falls on one point, so one triangle of each quad there has no
            // area; keeping it lets every ring use the same indexing.
            m.indices.insert(m.indices.end(), {a, a + row, a + row + 1, a, a + row + 1, a + 1});
        }
    }
    return m;
}

MeshData DiscMesh(int segments) {
    MeshData m;
    Cap(m, segments, 1.0f, 0.0f, 1.0f);
    return m;
}

MeshData ShaftMesh(int segments) {
    MeshData m;
    for (int i = 0; i <= segments; ++i) {
        const float a = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(segments);
        const float s = std::sin(a);
        const float c = std::cos(a);
        Vertex(m, s, 0.0f, c, -s, 0, -c);
        Vertex(m, s, -1.0f, c, -s, 0, -c);
    }
    for (int i = 0; i < segments; ++i) {
        const auto a = static_cast<std::uint32_t>(2 * i);
        m.indices.insert(m.indices.end(), {a, a + 1, a + 3, a, a + 3, a + 2});
    }
    return m;
}

MeshData RingMesh(int segments, float inner) {
    MeshData m;
    for (int i = 0; i <= segments; ++i) {
        const float a = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(segments);
        const float s = std::sin(a);
        const float c = std::cos(a);
        Vertex(m, inner * s, 0, inner * c, 0, 1, 0);
        Vertex(m, s, 0, c, 0, 1, 0);
    }
    // Even vertices lie on the inner circle and odd ones on the outer, so a + 2 and a + 3 are the
    // next column's pair.
    for (int i = 0; i < segments; ++i) {
        const auto a = static_cast<std::uint32_t>(2 * i);
        m.indices.insert(m.indices.end(), {a, a + 1, a + 3, a, a + 3, a + 2});
    }
    return m;
}

}  // namespace engine
