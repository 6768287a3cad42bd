/*
 * Uploads meshes into vertex arrays and draws them, either as many instances or as one mesh
 * already in world space. Both upload functions start from UploadBuffers and then describe their
 * own vertex layout. The attribute numbers are shared by both layouts, so a shader's inputs can be
 * fed by either. The per-instance buffer is created empty and filled at each DrawInstanced.
 */
#include "engine/render/gl_mesh.h"

#include <cstddef>

namespace engine {

namespace {

// Leaves the vertex array and the vertex buffer bound on return, because the callers'
// VertexAttribute calls write into the one and read from the other. Vertices must be floats and
// indices 32-bit.
template <class Vertices, class Indices>
GpuMesh UploadBuffers(const Vertices& vertices, const Indices& indices) {
    GpuMesh g;
    glGenVertexArrays(1, &g.vao);
    glGenBuffers(1, &g.vbo);
    glGenBuffers(1, &g.ebo);
    glBindVertexArray(g.vao);
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(float)),
                 vertices.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ebo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)), indices.data(),
                 GL_STATIC_DRAW);
    g.indexCount = static_cast<GLsizei>(indices.size());
    return g;
}

// The attribute remembers whichever GL_ARRAY_BUFFER is bound at this call, so bind the right
// buffer first.
void VertexAttribute(GLuint index, GLint size, GLsizei stride, std::size_t offsetFloats) {
    glEnableVertexAttribArray(index);
    // OpenGL takes the offset into the bound buffer as a pointer.
    glVertexAttribPointer(index, size, GL_FLOAT, GL_FALSE, stride,
                          // NOLINTNEXTLINE(performance-no-int-to-ptr)
                          reinterpret_cast<const void*>(offsetFloats * sizeof(float)));
}

}  // namespace

GpuMesh UploadInstanced(const MeshData& data) {
    GpuMesh g = UploadBuffers(data.vertices, data.indices);
    VertexAttribute(0, 3, 6 * sizeof(float), 0);
    VertexAttribute(1, 3, 6 * sizeof(float), 3);
    glGenBuffers(1, &g.instances);
    // Attributes 0 and 1 keep the vertex buffer they were set up with; those from here on read the
    // instance buffer.
    glBindBuffer(GL_ARRAY_BUFFER, g.instances);
    // A 4 x 4 matrix takes four attribute slots, one per column, so column 2 is attribute 4 and
    // starts at float 8. The divisor of 1 advances it per instance, not per vertex.
    for (GLuint col = 0; col < 4; ++col) {
        VertexAttribute(2 + col, 4, sizeof(Instance), std::size_t{col} * 4);
        glVertexAttribDivisor(2 + col, 1);
    }
    VertexAttribute(6, 4, sizeof(Instance), offsetof(Instance, color) / sizeof(float));
    glVertexAttribDivisor(6, 1);
    VertexAttribute(7, 1, sizeof(Instance), offsetof(Instance, shadowed) / sizeof(float));
    glVertexAttribDivisor(7, 1);
    glBindVertexArray(0);
    return g;
}

// Attributes 2 to 5 and 7 stay disabled here, and DrawWorldMesh supplies constants for them.
GpuMesh UploadWorldMesh(const ColoredMesh& data) {
    GpuMesh g = UploadBuffers(data.vertices, data.indices);
    constexpr GLsizei stride = ColoredMesh::kStride * sizeof(float);
    VertexAttribute(0, 3, stride, 0);
    VertexAttribute(1, 3, stride, 3);
    VertexAttribute(6, 4, stride, 6);
    glBindVertexArray(0);
    return g;
}

// OpenGL ignores the name 0, so a mesh without an instance buffer, or one already freed, can be
// passed.
void Free(GpuMesh& g) {
    glDeleteBuffers(1, &g.instances);
    glDeleteBuffers(1, &g.ebo);
    glDeleteBuffers(1, &g.vbo);
    glDeleteVertexArrays(1, &g.vao);
    g = {};
}

void DrawInstanced(const GpuMesh& mesh, const std::vector<Instance>& list) {
    if (list.empty()) {
        return;
    }
    glBindVertexArray(mesh.vao);
    glBindBuffer(GL_ARRAY_BUFFER, mesh.instances);
    // Replaces the whole store on each draw, so the driver need not wait for an earlier draw still
    // reading the old one.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.size() * sizeof(Instance)),
                 list.data(), GL_STREAM_DRAW);
    glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr,
                            static_cast<GLsizei>(list.size()));
}

void DrawWorldMesh(const GpuMesh& mesh) {
    if (mesh.indexCount == 0) {
        return;
    }
    glBindVertexArray(mesh.vao);
    // Generic attribute values stand in for the disabled per-instance arrays.
    glVertexAttrib4f(2, 1, 0, 0, 0);
    // These four calls each give one column of the identity matrix.
    glVertexAttrib4f(3, 0, 1, 0, 0);
    glVertexAttrib4f(4, 0, 0, 1, 0);
    glVertexAttrib4f(5, 0, 0, 0, 1);
    // The merged ground holds only surfaces that shadows fall on.
    glVertexAttrib1f(7, 1.0f);
    glDrawElements(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr);
}

}  // namespace engine
