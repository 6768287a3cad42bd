// Meshes on the GPU: a primitive's vertices and indices with a buffer of per-instance model
// matrices and colours (attributes 0-1 per vertex, 2-5 the model's columns, 6 the colour, 7
// whether shadows fall on it), and the merged ground whose colours come per vertex. Needs a
// current GL context.
#pragma once

#include <array>
#include <vector>

#include "engine/math/color.h"
#include "engine/render/gl_api.h"
#include "engine/render/ground_mesh.h"
#include "engine/render/mat4.h"
#include "engine/render/primitive_meshes.h"

namespace engine {

struct Instance {
    std::array<float, 16> model{};
    std::array<float, 4> color{};
    float shadowed = 1.0f;  // 0 for a surface the sun's shadows do not darken
};

struct GpuMesh {
    GLuint vao = 0;
    GLuint vbo = 0;
    GLuint ebo = 0;
    GLuint instances = 0;  // 0 for a mesh drawn once, in world space
    GLsizei indexCount = 0;
};

GpuMesh UploadInstanced(const MeshData& data);
GpuMesh UploadWorldMesh(const ColoredMesh& data);
void Free(GpuMesh& g);

// Draws `list.size()` copies of an instanced mesh.
void DrawInstanced(const GpuMesh& mesh, const std::vector<Instance>& list);
// Draws a world-space mesh, its model attributes held at identity.
void DrawWorldMesh(const GpuMesh& mesh);

inline Instance MakeInstance(const Mat4& model, Color c, bool receiveShadows = true) {
    return Instance{model.m, {c.r, c.g, c.b, c.a}, receiveShadows ? 1.0f : 0.0f};
}

}  // namespace engine
