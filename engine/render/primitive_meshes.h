// Primitive meshes on the CPU: positions and normals of the unit shapes the renderer draws,
// all centred on the origin with extents of 1 (a radius of 0.5), plus the flat pieces that
// draw an opening in the ground. Pure data, no OpenGL.
#pragma once

#include <cstdint>
#include <vector>

namespace engine {

struct MeshData {
    std::vector<float> vertices;  // x, y, z, nx, ny, nz per vertex
    std::vector<std::uint32_t> indices;

    std::size_t vertexCount() const { return vertices.size() / 6; }
};

MeshData BoxMesh();                            // sides 1
MeshData CylinderMesh(int segments);           // radius 0.5, height 1, along y, capped
MeshData SphereMesh(int rings, int segments);  // radius 0.5
MeshData DiscMesh(int segments);               // radius 1 in the xz plane, facing up
MeshData ShaftMesh(int segments);  // open tube of radius 1 from y = 0 down to y = -1, facing in
MeshData RingMesh(int segments, float inner);  // flat annulus from `inner` to 1, facing up

}  // namespace engine
